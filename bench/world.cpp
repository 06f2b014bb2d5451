// The whole world of the game in play, and ten times it: the game scene after the tutorial with the player
// walking, the four gardens opened and planted full, the bots on their errands with their gardens full, and a
// boss. Its frame, its memory, and the worst frame of an hour of play.
#include "bench/support/AllocationCounter.h"
#include "bench/support/PlayEngine.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/WalkingPlayer.h"
#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/platform/Preferences.h"
#include "game/characters/BossSpawner.h"
#include "game/characters/BotBehaviour.h"
#include "game/characters/BotGarden.h"
#include "game/characters/DefenderData.h"
#include "game/characters/DefenderItemUI.h"
#include "game/characters/DefenderSpawner.h"
#include "game/characters/DefenderSpawnerUI.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/PlantSeedItem.h"
#include "game/entry/GameEntryPoint.h"
#include "game/garden/Garden.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"
#include "game/player/PlayerSeeder.h"
#include "game/shop/SellPoint.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace bench;

namespace {

constexpr float kFrame = 1.0f / 90;

// The world `scale` times over: the scene's gardens planted full and (scale - 1) times as many plants again
// beyond them, the scene's bots and (scale - 1) times as many again with gardens of their own.
struct World {
    PlayEngine play;
    game::GameEntryPoint* entry = nullptr;
    std::unique_ptr<WalkingPlayer> player;
    std::vector<std::unique_ptr<game::BotBehaviour>> moreBots;
    int plants = 0;

    // `bosses` made at once, beside those the spawner's countdown brings.
    World(int scale, bool buildsEndInTheirFrame, int bosses)
        : play({.afterTheTutorial = true, .buildsEndInTheirFrame = buildsEndInTheirFrame}) {
        // Money for every hire, at any scale.
        Preferences::SetInt("Money", 100000000);
        entry = play.LoadPlayScene();
        if (!entry || entry->Gardens().empty() || entry->Bots().empty() || !entry->GetPlayerBehaviour()) {
            entry = nullptr;
            return;
        }
        SettlePlayScene(*play.engine);
        player = std::make_unique<WalkingPlayer>(*play.engine);
        plants = FillEveryGarden(*entry, entry->GetPlayerBehaviour()->PlayerTransform());
        if (scale > 1) {
            PlantGardens(*play.engine, (scale - 1) * plants);
            plants *= scale;
            moreBots = MoreBots(*play.engine, *entry, (scale - 1) * static_cast<int>(entry->Bots().size()));
        }
        // The bots' gardens as full as they may be (their bots go on planting and removing by themselves).
        const auto* pumpkin = Resources::Load<game::PlantSeedData>("Data/SeedData/PumpkinSeed");
        for (game::BotGarden* garden : BotGardens())
            while (garden->Plant(pumpkin)) {
            }
        HireToTheLimits();
        // Ten times the world hires ten times the limits, past them, through the spawner as a hire does.
        if (scale > 1 && entry->GetDefenderSpawner() && entry->GetDefenderSpawnerUI())
            for (const auto& row : entry->GetDefenderSpawnerUI()->Items())
                if (row && row->CurrentData())
                    for (int i = 0; i < (scale - 1) * row->CurrentData()->MaxDefenderCount; ++i)
                        entry->GetDefenderSpawner()->SpawnDefender(row->CurrentData(), row.Get());
        for (int i = 0; i < bosses; ++i)
            if (entry->GetBossSpawner()) entry->GetBossSpawner()->CreateBoss();
        // Ten seconds: every bot under way, every plant past its scale-in.
        for (int i = 0; i < 900; ++i) Frame();
    }
    ~World() { moreBots.clear(); } // before the engine that holds their objects

    // Each row of the hire menu clicked as a player does until it refuses: its kind at its limit. The rows
    // count the defenders that died, so this hires again whoever a boss killed.
    void HireToTheLimits() {
        game::DefenderSpawner_UI* menu = entry->GetDefenderSpawnerUI();
        if (!menu) return;
        for (const auto& row : menu->Items())
            while (row && row->CurrentData() && row->CurrentDefenderCount() < row->CurrentData()->MaxDefenderCount) {
                const int before = row->CurrentDefenderCount();
                row->OnSelectButtonClick();
                if (row->CurrentDefenderCount() == before) break;
            }
    }
    int Defenders() const {
        return entry->GetDefenderSpawner() ? static_cast<int>(entry->GetDefenderSpawner()->SpawnedDefenders().size()) : 0;
    }
    bool Ready() const { return entry && player && player->stick; }
    int Bots() const { return static_cast<int>(entry->Bots().size() + moreBots.size()); }
    std::vector<game::BotGarden*> BotGardens() const {
        std::vector<game::BotGarden*> gardens;
        for (const auto& bot : entry->Bots()) gardens.push_back(bot->GetBotGarden());
        for (const auto& bot : moreBots) gardens.push_back(bot->GetBotGarden());
        return gardens;
    }
    int BotPlants() const {
        int n = 0;
        for (game::BotGarden* garden : BotGardens()) n += static_cast<int>(garden->Plants().size());
        return n;
    }
    void Frame() {
        player->Step();
        play.engine->Step(kFrame);
    }
};

void Describe(benchmark::State& state, const World& world) {
    state.counters["plants"] = world.plants;
    state.counters["bots"] = world.Bots();
    state.counters["bot_plants"] = world.BotPlants();
    state.counters["defenders"] = world.Defenders();
    auto* spawner = world.entry->GetBossSpawner();
    state.counters["boss_alive"] = spawner && spawner->CurrentAliveBossBehaviour();
}

// One frame of the world (1) and of ten times it (10), with one boss and with ten. 4,500 frames are 50 s of play, short of the 180 s of
// the slowest kinds the gardens hold; the plants beyond them ripen as they go, as some do in play.
void BM_WorldFrame(benchmark::State& state) {
    if (!LoadContent(state)) return;
    World world(static_cast<int>(state.range(0)), true, static_cast<int>(state.range(0)));
    if (!world.Ready()) return state.SkipWithError("the game scene has no gardens, bots or player stick");
    const double resident = ResidentMegabytes();
    const long long allocationsBefore = HeapAllocations();
    for (auto _ : state) world.Frame();
    state.counters["allocations_per_frame"] =
        static_cast<double>(HeapAllocations() - allocationsBefore) / static_cast<double>(state.iterations());
    Describe(state, world);
    state.counters["resident_MB"] = resident;
}
BENCHMARK(BM_WorldFrame)->Arg(1)->Arg(10)->Iterations(4500)->Unit(benchmark::kMicrosecond);

// The memory of ten times the world in a process that has built nothing before it, once: resident memory
// once it plays, and the peak on the way (VmHWM, the navigation builds and the planting included). Run it
// alone (bench/spread.sh gives one figure per process). The time is the whole run's.
void BM_TenTimesWorldMemoryInPlay(benchmark::State& state) {
    if (!LoadContent(state)) return;
    for (auto _ : state) {
        World world(10, true, 10);
        if (!world.Ready()) return state.SkipWithError("the game scene has no gardens, bots or player stick");
        state.counters["resident_MB"] = ResidentMegabytes();
        state.counters["peak_resident_MB"] = PeakResidentMegabytes();
        Describe(state, world);
    }
}
BENCHMARK(BM_TenTimesWorldMemoryInPlay)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// This thread's processor time: unlike the wall clock, it leaves out the time the thread waited for a core
// on a busy machine.
double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The median, 99.9th percentile and worst of the frames' times, and the game minute of the worst.
void Percentiles(benchmark::State& state, const std::vector<float>& micros, const std::string& prefix) {
    const auto worst = std::max_element(micros.begin(), micros.end());
    state.counters[prefix + "worst_frame_minute"] = static_cast<double>(worst - micros.begin()) / (60.0 * 90);
    state.counters[prefix + "worst_us"] = *worst;
    std::vector<float> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    state.counters[prefix + "median_us"] = sorted[sorted.size() / 2];
    state.counters[prefix + "p99.9_us"] = sorted[sorted.size() * 999 / 1000];
}

// A player's hour in the world: walking its circle, and once a game second harvesting every ripe plant of its
// gardens, planting the spots again and selling the crop at once; every ten minutes from the second the navigation mesh is
// built again on its worker thread, as it is at start, while the game runs on. Nothing else is scripted: the
// bots, their gardens and the plants beyond them live by themselves, and the bosses come on the spawner's
// countdown (ten times the world starts with nine more). Counters: the median, 99.9th percentile
// and worst frame of game logic (the script's work included, in microseconds), the game minute of the worst,
// the heap allocations of the frames in which the script did nothing (per frame, and how many such frames
// allocated at all), resident memory at the start and the end of the hour.
void BM_HourOfPlay(benchmark::State& state) {
    if (!LoadContent(state)) return;
    for (auto _ : state) {
        World world(static_cast<int>(state.range(0)), false, static_cast<int>(state.range(0)) - 1);
        if (!world.Ready()) return state.SkipWithError("the game scene has no gardens, bots or player stick");
        game::PlayerSeeder& seeder = world.entry->GetPlayerBehaviour()->GetPlayerSeeder();
        Transform* playerTransform = world.entry->GetPlayerBehaviour()->PlayerTransform();
        auto* sellPoint = world.play.engine->scene().FindObjectOfType<game::SellPoint_UI>(true);
        auto* surface = world.play.engine->scene().FindObjectOfType<NavMeshSurface>();
        const game::PlantSeedItem seeds(Resources::Load<game::PlantSeedData>("Data/SeedData/CarrotSeed"));
        std::vector<game::PlantSeedBase*> ripe;
        auto tend = [&] {
            for (const auto& garden : world.entry->Gardens())
                for (const auto& row : garden->GardenRows()) {
                    ripe.clear();
                    for (const auto& plant : row->Plants())
                        if (plant && plant->IsReadyToHarvest()) ripe.push_back(plant.Get());
                    for (auto* plant : ripe) seeder.CollectPlant(*plant);
                    const Vector3 centre = row->transform().position();
                    for (int slot = 0; row->HasFreePlaces(); ++slot)
                        row->Plant({centre.x - 1.8f + 0.72f * static_cast<float>(slot % 6), centre.y, centre.z},
                                   playerTransform, seeds);
                }
            if (sellPoint) sellPoint->SellAllPlants();
            world.HireToTheLimits();
        };
        const int kFrames = static_cast<int>(state.range(1)) * 60 * 90;
        std::vector<float> micros(kFrames), cpuMicros(kFrames);
        long long quietAllocations = 0, quietFrames = 0, quietFramesAllocating = 0;
        const double residentStart = ResidentMegabytes();
        const auto objectsStart = world.play.engine->scene().ObjectCount();
        for (int frame = 0; frame < kFrames; ++frame) {
            const bool tends = frame % 90 == 0, rebuilds = frame % (600 * 90) == 120 * 90;
            const long long allocationsBefore = HeapAllocations();
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMicros();
            if (tends) tend();
            if (rebuilds && surface) surface->BuildInBackground();
            world.Frame();
            cpuMicros[static_cast<std::size_t>(frame)] = static_cast<float>(ThreadCpuMicros() - cpuStart);
            const auto end = std::chrono::steady_clock::now();
            micros[static_cast<std::size_t>(frame)] = std::chrono::duration<float, std::micro>(end - start).count();
            if (!tends && !rebuilds) {
                const long long made = HeapAllocations() - allocationsBefore;
                ++quietFrames;
                quietAllocations += made;
                quietFramesAllocating += made > 0;
            }
        }
        const double residentEnd = ResidentMegabytes();
        state.counters["objects_start"] = static_cast<double>(objectsStart);
        state.counters["objects_end"] = static_cast<double>(world.play.engine->scene().ObjectCount());
        Percentiles(state, micros, "");
        Percentiles(state, cpuMicros, "cpu_");
        state.counters["allocations_per_quiet_frame"] =
            static_cast<double>(quietAllocations) / static_cast<double>(quietFrames);
        state.counters["quiet_frames_allocating"] = static_cast<double>(quietFramesAllocating);
        state.counters["resident_MB_start"] = residentStart;
        state.counters["resident_MB_end"] = residentEnd;
        Describe(state, world);
    }
}
BENCHMARK(BM_HourOfPlay)->Args({1, 60})->Args({10, 60})->Args({1, 5})->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

} // namespace
