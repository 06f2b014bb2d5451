#pragma once

namespace game {

// The time of the last quit, so that plants grow while the game is closed. The gardens' checkpoint
// (game/garden/GardenCheckpoint) writes it with the gardens, so the two always agree.
class DateTimeTool {
public:
    static constexpr const char* LastLaunchTimeKey = "LastLaunchTime";

    // Stores the wall clock's time under "LastLaunchTime", rounded up to the next whole second. It is handed
    // to the file layer with the frame's other writes; the engine's flush at pause and quit puts it on disk.
    void Initialize();
    void DeleteTimeSave();

    // Seconds since the stored quit time; 0 when there is none, when it does not read as a time,
    // or when the clock has been set back since.
    static double SecondsSinceLastQuit();
};

} // namespace game
