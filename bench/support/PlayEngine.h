#pragma once
#include "engine/Engine.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace benchmark {
class State;
} // namespace benchmark

namespace engine {
class Transform;
} // namespace engine

namespace game {
class BotBehaviour;
class GameEntryPoint;
} // namespace game

namespace bench {

// Loads the game's content once per process; false (and the benchmark skipped) when it does not load.
bool LoadContent(benchmark::State& state);

// A data directory of this process's own (benchmark processes may run side by side), removed once the file
// layer's writer thread has landed every write owed to it: removing it under a pending write failed there.
struct BenchDataDir {
    std::filesystem::path path;
    BenchDataDir();
    ~BenchDataDir();
};

// An engine on the game's content with a fresh data directory, removed after it.
struct PlayEngine {
    struct Options {
        // The "Tutorial" record present, so that the game scene starts after the tutorial (bots, hire menu).
        bool afterTheTutorial = false;
        // A navigation mesh build ends in the frame that started it, as in a counted run, so that where
        // agents walk does not hang on the machine's speed.
        bool buildsEndInTheirFrame = false;
    };
    BenchDataDir dir;
    std::unique_ptr<engine::Engine> engine;

    PlayEngine() : PlayEngine(Options{}) {}
    explicit PlayEngine(Options options);
    ~PlayEngine();
    // Loads the game scene and returns its entry object (null when it has none).
    game::GameEntryPoint* LoadPlayScene();
    // Loads the game scene and settles it (SettlePlayScene).
    game::GameEntryPoint* OpenPlayScene();
};

// Steps the game scene until its start is behind it: a second of frames, and a navigation mesh built on its
// worker thread in (the worker frees its memory when it ends, and where what is planted next lands in the
// heap followed when that was, which made figures differ from one process to the next).
void SettlePlayScene(engine::Engine& engine);

// One frame (1/90 s), in a function of its own so that callgrind can count the measured frames alone
// (valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*').
void MeasuredFrame(engine::Engine& engine);

// Plants `count` growing plants in gardens of 120 (rows of 12) set side by side beyond the scene's gardens, a
// garden a frame as gardens fill in play (planting thousands in one frame would measure that burst's
// scale-in tweens instead).
void PlantGardens(engine::Engine& engine, int count);

// Opens every garden of the scene and plants each of its rows full through the row, as the seeder does,
// turning the plants toward `player`. The kinds are the slow ones, so that nothing ripens for 180 s.
int FillEveryGarden(const game::GameEntryPoint& entry, engine::Transform* player);

// `count` bots more, of the first bot kind, on the game's level: each with a garden of its own beyond the
// world's gardens, sent on the scene's errands and ticked by its update loop after the scene's own bots.
std::vector<std::unique_ptr<game::BotBehaviour>> MoreBots(engine::Engine& engine, game::GameEntryPoint& entry,
                                                          int count);

} // namespace bench
