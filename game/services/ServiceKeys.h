#pragma once

namespace game {

// Keys of the outside services, set by the build (GARDEN_ADS_SDK_KEY, GARDEN_ATTRIBUTION_KEY,
// GARDEN_ANALYTICS_KEY). They go to the services and nowhere else: never to a log or a file.
class ServiceKeys {
public:
    static const char* AdsSdk();
    static const char* Attribution();
    static const char* Analytics();
};

} // namespace game
