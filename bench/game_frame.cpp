#include "bench/PlayScene.h"
#include "engine/ui/Joystick.h"
#include "game/characters/BossBehaviour.h"
#include "game/characters/BossSpawner.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantItem.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/PlantSeedItem.h"
#include "game/entry/GameEntryPoint.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

using namespace engine;
using namespace bench_support;

namespace {

// The process's resident memory, from /proc/self/statm.
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The process's highest resident memory so far (VmHWM in /proc/self/status): the peak of the start and of
// planting, the navigation mesh build included.
double PeakResidentMegabytes() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kilobytes = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
    std::fclose(f);
    return static_cast<double>(kilobytes) / 1024.0;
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
    OpenPlayScene(play.engine);
    for (auto _ : state) play.engine.Step(1.0f / 90);
}
BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMicrosecond);

// The game scene as a returning player opens it (the tutorial done): the boss countdown runs.
void OpenPlaySceneWithBoss(PlayEngine& play) {
    Preferences::SetInt("Tutorial", 1);
    OpenPlayScene(play.engine);
}

// One frame of the game scene with a boss: it walks from its spawn point to the gardens' centre (some 36 m,
// 15 s of play) and then searches the empty gardens every 2.5 s. Beside BM_PlaySceneFrame, its cost.
void BM_PlaySceneFrameWithBoss(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    OpenPlaySceneWithBoss(play);
    auto* entry = play.engine.scene().FindObjectOfType<game::GameEntryPoint>();
    if (!entry || !entry->GetBossSpawner() || !entry->GetBossSpawner()->CreateBoss()) {
        state.SkipWithError("the game scene makes no boss");
        return;
    }
    for (auto _ : state) play.engine.Step(1.0f / 90);
}
// 2,700 frames are 30 s of play: the walk, and the searches after it.
BENCHMARK(BM_PlaySceneFrameWithBoss)->Iterations(2700)->Unit(benchmark::kMicrosecond);


// One frame of the game scene with that many growing plants (seven gardens of 120 make 840; 8,400 is ten
// times the world). Counters: the process's resident memory once the plants grow, and the heap each plant
// holds. Run it alone (--benchmark_filter, or bench/spread.sh) for the resident figure: earlier benchmarks
// leave their own pages behind.
void BM_PlaySceneWithGrowingPlants(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    OpenPlayScene(play.engine);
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

// The memory of ten times the world (8,400 growing plants) in a process that has built nothing before it:
// the game scene opened, planted and grown for a second, once. Counters: resident memory then, and the peak
// on the way (VmHWM, the navigation build and the planting included). It runs once whatever the repetitions
// asked, since a second run in the same process would reuse the first one's freed pages; run it alone
// (bench/spread.sh gives one figure per process). The time is the whole run's.
void BM_TenTimesWorldMemory(benchmark::State& state) {
    if (!LoadContent(state)) return;
    for (auto _ : state) {
        PlayEngine play;
        OpenPlayScene(play.engine);
        PlantGardens(play.engine, 8400);
        for (int i = 0; i < 90; ++i) play.engine.Step(1.0f / 90);
        state.counters["resident_MB"] = ResidentMegabytes();
        state.counters["peak_resident_MB"] = PeakResidentMegabytes();
    }
}
BENCHMARK(BM_TenTimesWorldMemory)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// The player's stick, steered a little further round a wide circle each frame.
struct WalkingPlayer {
    Joystick* stick = nullptr;
    float angle = 0;
    explicit WalkingPlayer(Engine& engine) {
        auto* entry = engine.scene().FindObjectOfType<game::GameEntryPoint>();
        if (entry && entry->GetPlayerBehaviour())
            stick = entry->GetPlayerBehaviour()->Inputs().MovementJoystick();
    }
    void Step() {
        angle += 0.004f;
        stick->SetKeyDirection({std::sin(angle), std::cos(angle)});
    }
};

// One frame of the game scene with the player walking a wide circle: stick, controller, ground check,
// character controller, animator pose and follow camera.
void BM_PlaySceneFrameWalking(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    play.engine.LoadSceneNow("Play");
    WalkingPlayer player(play.engine);
    if (!player.stick) {
        state.SkipWithError("the game scene has no player stick");
        return;
    }
    auto frame = [&] {
        player.Step();
        play.engine.Step(1.0f / 90);
    };
    for (int i = 0; i < 90; ++i) frame();
    for (auto _ : state) frame();
}
BENCHMARK(BM_PlaySceneFrameWalking)->Unit(benchmark::kMicrosecond);

// Opens every garden of the scene and plants each of its rows full through the row, as the seeder does,
// turning the plants toward `player`. The kinds are the slow ones, so that nothing ripens while measured.
int FillEveryGarden(const game::GameEntryPoint& entry, Transform* player) {
    const char* slowSeeds[] = {"Data/SeedData/PumpkinSeed", "Data/SeedData/SunflowerSeed",
                               "Data/SeedData/StarfruitSeed"};
    int planted = 0;
    for (const auto& garden : entry.Gardens()) {
        garden->OpenGarden();
        for (const auto& row : garden->GardenRows()) {
            const Vector3 centre = row->transform().position();
            for (int slot = 0; row->HasFreePlaces(); ++slot, ++planted) {
                game::PlantSeedItem seeds(Resources::Load<game::PlantSeedData>(slowSeeds[planted % 3]));
                row->Plant({centre.x - 1.8f + 0.72f * static_cast<float>(slot), centre.y, centre.z}, player,
                           seeds);
            }
        }
    }
    return planted;
}

// One frame of the game scene with its four gardens opened and planted full, every plant growing, and the
// player walking the circle of BM_PlaySceneFrameWalking. Counters: the plants, and those still growing at the
// end.
void BM_PlaySceneFrameFourFullGardensWalking(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    play.engine.LoadSceneNow("Play");
    auto* entry = play.engine.scene().FindObjectOfType<game::GameEntryPoint>();
    WalkingPlayer player(play.engine);
    if (!entry || !player.stick || entry->Gardens().empty()) {
        state.SkipWithError("the game scene has no gardens or no player stick");
        return;
    }
    const int plants = FillEveryGarden(*entry, entry->GetPlayerBehaviour()->PlayerTransform());
    auto frame = [&] {
        player.Step();
        play.engine.Step(1.0f / 90);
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

// One frame of the game scene with its four gardens planted full and a boss at them: it searches among the
// plants, walks to one, hits it until it dies and searches again. Counters: the plants it killed, and those
// left. Beside BM_PlaySceneFrameFourFullGardensWalking without the boss.
void BM_PlaySceneFrameBossAtFullGardens(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayEngine play;
    OpenPlaySceneWithBoss(play);
    auto* entry = play.engine.scene().FindObjectOfType<game::GameEntryPoint>();
    if (!entry || !entry->GetBossSpawner() || entry->Gardens().empty()) {
        state.SkipWithError("the game scene has no gardens or no boss spawner");
        return;
    }
    const int plants = FillEveryGarden(*entry, entry->GetPlayerBehaviour()->PlayerTransform());
    for (int i = 0; i < 90; ++i) play.engine.Step(1.0f / 90); // past the scale-in: every plant grows
    if (!entry->GetBossSpawner()->CreateBoss()) {
        state.SkipWithError("the game scene makes no boss");
        return;
    }
    for (int i = 0; i < 90 * 16; ++i) play.engine.Step(1.0f / 90); // the walk to the gardens
    for (auto _ : state) play.engine.Step(1.0f / 90);
    int left = 0;
    for (const auto& garden : entry->Gardens())
        for (const auto& row : garden->GardenRows())
            for (const auto& plant : row->Plants())
                left += plant && plant->gameObject().activeInHierarchy() && !plant->IsDead();
    state.counters["plants"] = plants;
    state.counters["left"] = left;
}
// 5,400 frames are 60 s of play among the plants.
BENCHMARK(BM_PlaySceneFrameBossAtFullGardens)->Iterations(5400)->Unit(benchmark::kMicrosecond);

} // namespace
