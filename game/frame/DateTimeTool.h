#pragma once

namespace game {

// The time of the last quit, so that plants grow while the game is closed.
class DateTimeTool {
public:
    static constexpr const char* LastLaunchTimeKey = "LastLaunchTime";

    // Stores the wall clock's time now under "LastLaunchTime" and saves the preferences.
    void Initialize();
    void DeleteTimeSave();

    // Seconds since the stored quit time; 0 when there is none, when it does not read as a time,
    // or when the clock has been set back since.
    static double SecondsSinceLastQuit();
};

} // namespace game
