#pragma once
#include <string>

namespace game {

// The countdowns' text on the HUD and the shop's screen.
class CountdownText {
public:
    // minutes:seconds, each rounded down and two digits at least: 90 -> "01:30", 59.5 -> "00:59",
    // 6000 -> "100:00".
    static std::string Format(float seconds);
};

} // namespace game
