// The defenders' share of a game frame: the game scene after the tutorial, with that many hired defenders
// walking, searching, following and tending among growing plants, against the same scene with none.
#include "bench/support/PlayEngine.h"
#include "bench/support/ProcessMemory.h"
#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "game/characters/DefenderBehaviour.h"
#include "game/characters/DefenderItemUI.h"
#include "game/characters/DefenderPlantsFinder.h"
#include "game/characters/DefenderSpawner.h"
#include "game/characters/DefenderSpawnerUI.h"
#include "game/economy/PlantData.h"
#include "game/entry/GameEntryPoint.h"
#include "game/garden/PlantSeedBase.h"

#include <benchmark/benchmark.h>

using namespace engine;
using namespace bench;

namespace {

constexpr float kFrame = 1.0f / 90;

// The game scene with the tutorial done, stepped until the navigation mesh is in.
struct PlayScene {
    PlayEngine play{{.afterTheTutorial = true}};
    Engine& engine = *play.engine;
    game::GameEntryPoint* entry = play.OpenPlayScene();

    // Carrots (20 s) in a block round the defenders' spawn point.
    void PlantAround(int count) {
        const Template* plantTemplate = Resources::LoadTemplate("Templates/Plants/PlantSeed");
        for (int i = 0; i < count; ++i) {
            auto* plant = engine.scene().Instantiate<game::PlantSeedBase>(*plantTemplate);
            plant->transform().SetPosition({-11.0f + static_cast<float>(i % 8) * 1.5f, 0,
                                            -3.0f + static_cast<float>(i / 8) * 1.5f});
            plant->Plant(carrot);
            plants.emplace_back(plant);
        }
    }
    // Ripe ones are planted again, as a player would, so that the defenders keep finding plants to tend.
    void Replant() {
        for (auto& plant : plants)
            if (plant && plant->IsReadyToHarvest()) {
                plant->OnPlantReturned();
                plant->Plant(carrot);
            }
    }
    const game::PlantData* carrot = Resources::Load<game::PlantData>("Data/PlantsData/Carrot");
    std::vector<Ref<game::PlantSeedBase>> plants;
    // Hired by the spawner from the menu's rows in turn, past their limits and free of charge.
    void Hire(int count) {
        game::DefenderSpawner* spawner = entry->GetDefenderSpawner();
        const auto& rows = entry->GetDefenderSpawnerUI()->Items();
        for (int i = 0; i < count; ++i) {
            game::DefenderItem_UI* row = rows[static_cast<std::size_t>(i) % rows.size()].Get();
            spawner->SpawnDefender(row->CurrentData(), row);
        }
    }
};

void BM_PlaySceneFrameWithDefenders(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayScene play;
    if (!play.entry || !play.entry->GetDefenderSpawner()) {
        state.SkipWithError("no hire menu in the game scene");
        return;
    }
    play.PlantAround(48);
    play.Hire(static_cast<int>(state.range(0)));
    // Past the first walks and searches: the defenders spread over their cycle.
    for (int i = 0; i < 5 * 90; ++i) play.engine.Step(kFrame);
    play.Replant();
    const double heapBefore = HeapBytesInUse();
    long long frames = 0;
    for (auto _ : state) {
        play.engine.Step(kFrame);
        if (++frames % 90 == 0) play.Replant();
    }
    int tending = 0;
    for (const auto& d : play.entry->GetDefenderSpawner()->SpawnedDefenders())
        if (d && d->GetPlantsFinder()->CurrentPlant()) ++tending;
    state.counters["defenders"] = static_cast<double>(play.entry->GetDefenderSpawner()->SpawnedDefenders().size());
    state.counters["holding_a_plant"] = tending;
    state.counters["heap_bytes_grown_per_frame"] =
        (HeapBytesInUse() - heapBefore) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_PlaySceneFrameWithDefenders)->Arg(0)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace
