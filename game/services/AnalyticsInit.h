#pragma once

namespace game {

// Starts the analytics service with the build's key; the host runs it once, before the first scene loads.
class AnalyticsInit {
public:
    static void Activate();
};

} // namespace game
