#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Joystick.h"
#include "game/frame/GameEntryPoint.h"
#include "game/garden/PlantSeedBase.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <unistd.h>

using namespace engine;

namespace {

bool LoadContent(benchmark::State& state) {
    std::vector<std::string> errors;
    if (ContentDatabase::Instance().Loaded() || ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors)) return true;
    state.SkipWithError("content does not load");
    return false;
}

// The process's resident memory, from /proc/self/statm.
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Bytes the heap has handed out and not taken back.
double HeapBytesInUse() { return static_cast<double>(mallinfo2().uordblks); }

// Plants `count` growing plants in gardens of 120 (rows of 12) set side by side, a garden a frame as gardens
// fill in play (planting thousands in one frame would measure that burst's scale-in tweens instead).
void PlantGardens(Engine& engine, int count) {
    const Template* plantTemplate = Resources::LoadTemplate("Templates/Plants/PlantSeed");
    auto kinds = Resources::LoadAll<game::PlantData>("Data/PlantsData");
    for (int i = 0; i < count; ++i) {
        auto* plant = engine.scene().Instantiate<game::PlantSeedBase>(*plantTemplate);
        const int garden = i / 120, slot = i % 120;
        // Beyond the scene's own gardens, so that the figure is the plants' and not their trigger overlaps.
        const float x = static_cast<float>(garden * 14 + slot % 12), z = static_cast<float>(60 + slot / 12);
        plant->transform().SetPosition({x, 0, z});
        plant->Plant(kinds[static_cast<std::size_t>(i) % kinds.size()]);
        if (slot == 119) engine.Step(1.0f / 90);
    }
}

void BM_StepFiveHundredGrowingPlants(benchmark::State& state) {
    if (!LoadContent(state)) return;
    Engine engine;
    PlantGardens(engine, 500);
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 90); // past the scale-in: every plant grows
    for (auto _ : state) engine.Step(1.0f / 90);
}
BENCHMARK(BM_StepFiveHundredGrowingPlants)->Unit(benchmark::kMicrosecond);

// An engine on the game's content with a fresh data directory, removed with it.
struct PlayEngine {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "garden-bench-data";
    Engine engine;
    PlayEngine() {
        std::filesystem::create_directories(dir);
        Application::SetPersistentDataPath(dir.string());
        Preferences::Load(dir.string());
        ContentDatabase::Instance().ServeScenes(engine);
    }
    ~PlayEngine() { std::filesystem::remove_all(dir); }
};

void BM_PlaySceneStartUp(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    for (auto _ : state) {
        play.engine.LoadSceneNow("Play");
        play.engine.Step(1.0f / 90);
    }
}
BENCHMARK(BM_PlaySceneStartUp)->Unit(benchmark::kMicrosecond);

// One frame of the game scene as it stands, services included.
void BM_PlaySceneFrame(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    play.engine.LoadSceneNow("Play");
    for (int i = 0; i < 90; ++i) play.engine.Step(1.0f / 90);
    for (auto _ : state) play.engine.Step(1.0f / 90);
}
BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMicrosecond);

// One frame of the game scene with that many growing plants (seven gardens of 120 make 840). Counters: the
// process's resident memory once the plants grow, and the heap each plant holds. Run it alone
// (--benchmark_filter) for the resident figure: earlier benchmarks leave their own pages behind.
void BM_PlaySceneWithGrowingPlants(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    play.engine.LoadSceneNow("Play");
    for (int i = 0; i < 90; ++i) play.engine.Step(1.0f / 90);
    const double before = HeapBytesInUse();
    const int plants = static_cast<int>(state.range(0));
    PlantGardens(play.engine, plants);
    for (int i = 0; i < 60; ++i) play.engine.Step(1.0f / 90); // past the scale-in: every plant grows
    const double heapPerPlant = (HeapBytesInUse() - before) / plants;
    const double resident = ResidentMegabytes();
    for (auto _ : state) play.engine.Step(1.0f / 90);
    state.counters["resident_MB"] = resident;
    state.counters["heap_KB_per_plant"] = heapPerPlant / 1024.0;
}
BENCHMARK(BM_PlaySceneWithGrowingPlants)->Arg(840)->Arg(8400)->Unit(benchmark::kMicrosecond);

// One frame of the game scene with the player walking a wide circle: stick, controller, ground check,
// character controller, animator pose and follow camera.
void BM_PlaySceneFrameWalking(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    play.engine.LoadSceneNow("Play");
    auto* entry = play.engine.scene().FindObjectOfType<game::GameEntryPoint>();
    Joystick* stick = entry && entry->GetPlayerBehaviour()
                          ? entry->GetPlayerBehaviour()->Inputs().MovementJoystick()
                          : nullptr;
    if (!stick) {
        state.SkipWithError("the game scene has no player stick");
        return;
    }
    float angle = 0;
    auto frame = [&] {
        angle += 0.004f;
        stick->SetKeyDirection({std::sin(angle), std::cos(angle)});
        play.engine.Step(1.0f / 90);
    };
    for (int i = 0; i < 90; ++i) frame();
    for (auto _ : state) frame();
}
BENCHMARK(BM_PlaySceneFrameWalking)->Unit(benchmark::kMicrosecond);

} // namespace
