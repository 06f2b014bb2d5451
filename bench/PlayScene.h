#pragma once
// The game scene for benchmarks: the game's content, an engine serving its scenes with a data directory of
// the process's own, and the scene opened and stepped past its start.
#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench_support {

inline bool LoadContent(benchmark::State& state) {
    using engine::ContentDatabase;
    std::vector<std::string> errors;
    if (ContentDatabase::Instance().Loaded() || ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors)) return true;
    state.SkipWithError("content does not load");
    return false;
}

// A data directory of this process's own (benchmark processes may run side by side), removed once the file
// layer's writer thread has landed every write owed to it: removing it under a pending write failed there.
struct BenchDataDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("garden-bench-data-" + std::to_string(::getpid()));
    BenchDataDir() { std::filesystem::create_directories(path); }
    ~BenchDataDir() {
        engine::Files::Flush();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// An engine on the game's content with a fresh data directory, removed after it.
struct PlayEngine {
    BenchDataDir dir;
    engine::Engine engine;
    PlayEngine() {
        engine::Application::SetPersistentDataPath(dir.path.string());
        engine::Preferences::Load(dir.path.string());
        engine::ContentDatabase::Instance().ServeScenes(engine);
    }
};

// Opens the game scene and steps it until its start is behind it: a second of frames, and the navigation mesh
// built on its worker thread in (the worker frees its memory when it ends, and where the plants planted
// next land in the heap followed when that was, which made figures differ from one process to the next).
inline void OpenPlayScene(engine::Engine& engine) {
    engine.LoadSceneNow("Play");
    for (int i = 0; i < 90; ++i) engine.Step(1.0f / 90);
    for (int waited = 0; waited < 10000; ++waited) {
        engine::NavigationWorld* navigation = engine::NavigationWorld::Find();
        if (!navigation || !navigation->IsBuilding()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.Step(1.0f / 90);
    }
}

} // namespace bench_support
