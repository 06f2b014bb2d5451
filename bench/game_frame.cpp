#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/garden/PlantSeedBase.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace engine;

namespace {

bool LoadContent(benchmark::State& state) {
    std::vector<std::string> errors;
    if (ContentDatabase::Instance().Loaded() || ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors)) return true;
    state.SkipWithError("content does not load");
    return false;
}

void BM_StepFiveHundredGrowingPlants(benchmark::State& state) {
    if (!LoadContent(state)) return;
    Engine engine;
    const Template* plantTemplate = Resources::LoadTemplate("Templates/Plants/PlantSeed");
    auto kinds = Resources::LoadAll<game::PlantData>("Data/PlantsData");
    for (int i = 0; i < 500; ++i) {
        auto* plant = engine.scene().Instantiate<game::PlantSeedBase>(*plantTemplate);
        plant->transform().SetPosition({static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
        plant->Plant(kinds[static_cast<std::size_t>(i) % kinds.size()]);
    }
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

} // namespace
