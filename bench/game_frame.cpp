#include "bench/support/PlayEngine.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/WalkingPlayer.h"
#include "engine/Engine.h"
#include "game/characters/BossBehaviour.h"
#include "game/characters/BossSpawner.h"
#include "game/entry/GameEntryPoint.h"
#include "game/garden/Garden.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"

#include <benchmark/benchmark.h>

using namespace engine;
using namespace bench;

namespace {

void BM_StepFiveHundredGrowingPlants(benchmark::State& state) {
    if (!LoadContent(state)) return;
    Engine engine;
    PlantGardens(engine, 500);
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 90); // past the scale-in: every plant grows
    for (auto _ : state) engine.Step(1.0f / 90);
}
BENCHMARK(BM_StepFiveHundredGrowingPlants)->Unit(benchmark::kMicrosecond);

void BM_PlaySceneStartUp(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    for (auto _ : state) {
        play.engine->LoadSceneNow("Play");
        play.engine->Step(1.0f / 90);
    }
}
BENCHMARK(BM_PlaySceneStartUp)->Unit(benchmark::kMicrosecond);

// One frame of the game scene as it stands, services included.
void BM_PlaySceneFrame(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    play.OpenPlayScene();
    for (auto _ : state) play.engine->Step(1.0f / 90);
}
BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMicrosecond);

// One frame of the game scene after the tutorial (its bots on their errands, the countdown running) with that
// many bosses made at its start (0 or 1): a boss walks from its spawn point to the gardens' centre (some 36 m,
// 15 s of play) and then searches the empty gardens every 2.5 s. The difference of the two is the boss's cost.
void BM_PlaySceneFrameAfterTutorial(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play({.afterTheTutorial = true});
    auto* entry = play.OpenPlayScene();
    if (!entry || !entry->GetBossSpawner()) {
        state.SkipWithError("the game scene has no boss spawner");
        return;
    }
    for (int64_t i = 0; i < state.range(0); ++i) {
        if (!entry->GetBossSpawner()->CreateBoss()) {
            state.SkipWithError("the game scene makes no boss");
            return;
        }
    }
    for (auto _ : state) play.engine->Step(1.0f / 90);
}
// 2,700 frames are 30 s of play: the walk, and the searches after it; the countdown's 90 s do not run out.
BENCHMARK(BM_PlaySceneFrameAfterTutorial)->Arg(0)->Arg(1)->Iterations(2700)->Unit(benchmark::kMicrosecond);

// One frame of the game scene with that many growing plants (seven gardens of 120 make 840; 8,400 is ten
// times the world). Counters: the process's resident memory once the plants grow, and the heap each plant
// holds. Run it alone (--benchmark_filter, or bench/spread.sh) for the resident figure: earlier benchmarks
// leave their own pages behind.
void BM_PlaySceneWithGrowingPlants(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    play.OpenPlayScene();
    const double before = HeapBytesInUse();
    const int plants = static_cast<int>(state.range(0));
    PlantGardens(*play.engine, plants);
    for (int i = 0; i < 60; ++i) play.engine->Step(1.0f / 90); // past the scale-in: every plant grows
    const double heapPerPlant = (HeapBytesInUse() - before) / plants;
    const double resident = ResidentMegabytes();
    for (auto _ : state) play.engine->Step(1.0f / 90);
    state.counters["resident_MB"] = resident;
    state.counters["heap_KB_per_plant"] = heapPerPlant / 1024.0;
}
BENCHMARK(BM_PlaySceneWithGrowingPlants)->Arg(840)->Arg(8400)->Unit(benchmark::kMicrosecond);

// The memory of ten times the world (8,400 growing plants) in a process that has built nothing before it:
// the game scene opened, planted and grown for a second, once. Counters: resident memory then, and the peak
// on the way (VmHWM, the navigation build and the planting included). It runs once whatever the repetitions
// asked, since a second run in the same process would reuse the first one's freed pages; run it alone
// (bench/spread.sh gives one figure per process). The time is the whole run's.
void BM_TenTimesWorldMemory(benchmark::State& state) {
    if (!LoadContent(state)) return;
    for (auto _ : state) {
        PlayEngine play;
        play.OpenPlayScene();
        PlantGardens(*play.engine, 8400);
        for (int i = 0; i < 90; ++i) play.engine->Step(1.0f / 90);
        state.counters["resident_MB"] = ResidentMegabytes();
        state.counters["peak_resident_MB"] = PeakResidentMegabytes();
    }
}
BENCHMARK(BM_TenTimesWorldMemory)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// One frame of the game scene with the player walking a wide circle: stick, controller, ground check,
// character controller, animator pose and follow camera.
void BM_PlaySceneFrameWalking(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    play.LoadPlayScene();
    WalkingPlayer player(*play.engine);
    if (!player.stick) {
        state.SkipWithError("the game scene has no player stick");
        return;
    }
    auto frame = [&] {
        player.Step();
        play.engine->Step(1.0f / 90);
    };
    for (int i = 0; i < 90; ++i) frame();
    for (auto _ : state) frame();
}
BENCHMARK(BM_PlaySceneFrameWalking)->Unit(benchmark::kMicrosecond);

// One frame of the game scene with its four gardens opened and planted full, every plant growing, and the
// player walking the circle of BM_PlaySceneFrameWalking. Counters: the plants, and those still growing at the
// end.
void BM_PlaySceneFrameFourFullGardensWalking(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    auto* entry = play.LoadPlayScene();
    WalkingPlayer player(*play.engine);
    if (!entry || !player.stick || entry->Gardens().empty()) {
        state.SkipWithError("the game scene has no gardens or no player stick");
        return;
    }
    const int plants = FillEveryGarden(*entry, entry->GetPlayerBehaviour()->PlayerTransform());
    auto frame = [&] {
        player.Step();
        play.engine->Step(1.0f / 90);
    };
    // Past the scale-in: every plant grows.
    for (int i = 0; i < 90; ++i) frame();
    for (auto _ : state) frame();
    int growing = 0;
    for (const auto& garden : entry->Gardens())
        for (const auto& row : garden->GardenRows())
            for (const auto& plant : row->Plants())
                growing += plant->GetGrowProgress() < 100;
    state.counters["plants"] = plants;
    state.counters["growing"] = growing;
}
// 9,000 frames are 100 s of play, short of the quickest of these kinds' 180 s.
BENCHMARK(BM_PlaySceneFrameFourFullGardensWalking)->Iterations(9000)->Unit(benchmark::kMicrosecond);

// One frame of the game scene after the tutorial with its four gardens planted full and that many bosses
// (0 or 1) made once the plants grow and let walk to them: there a boss searches among the plants, walks to
// one, hits it until it dies and searches again. Counters: the plants, and those left at the end. The
// difference of the two is the boss's cost among the plants.
void BM_PlaySceneFrameFullGardensAfterTutorial(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play({.afterTheTutorial = true});
    auto* entry = play.OpenPlayScene();
    if (!entry || !entry->GetBossSpawner() || entry->Gardens().empty()) {
        state.SkipWithError("the game scene has no gardens or no boss spawner");
        return;
    }
    const int plants = FillEveryGarden(*entry, entry->GetPlayerBehaviour()->PlayerTransform());
    for (int i = 0; i < 90; ++i) play.engine->Step(1.0f / 90); // past the scale-in: every plant grows
    for (int64_t i = 0; i < state.range(0); ++i) {
        if (!entry->GetBossSpawner()->CreateBoss()) {
            state.SkipWithError("the game scene makes no boss");
            return;
        }
    }
    for (int i = 0; i < 90 * 16; ++i) play.engine->Step(1.0f / 90); // the walk to the gardens
    for (auto _ : state) play.engine->Step(1.0f / 90);
    int left = 0;
    for (const auto& garden : entry->Gardens())
        for (const auto& row : garden->GardenRows())
            for (const auto& plant : row->Plants())
                left += plant && plant->gameObject().activeInHierarchy() && !plant->IsDead();
    state.counters["plants"] = plants;
    state.counters["left"] = left;
}
// 5,400 frames are 60 s of play among the plants; the countdown's 90 s do not run out.
BENCHMARK(BM_PlaySceneFrameFullGardensAfterTutorial)->Arg(0)->Arg(1)->Iterations(5400)
    ->Unit(benchmark::kMicrosecond);

} // namespace
