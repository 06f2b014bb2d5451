/*
 * Runs the real game inside a benchmark: an engine with its own scratch data directory, the Play
 * scene loaded and settled, and extra plants and bots to load it with. LoadContent comes first,
 * because the engine's scenes and the templates used here are served from the content database. A
 * PlayEngine then sets up paths and preferences before it creates the engine, and takes them down
 * in reverse. The filling functions work on a scene that is already open, and time advances in
 * steps of 1/90 s throughout.
 */
#include "bench/support/PlayEngine.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentDatabase.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/characters/BotBehaviour.h"
#include "game/characters/BotGarden.h"
#include "game/characters/BotSettings.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/PlantSeedItem.h"
#include "game/entry/GameEntryPoint.h"
#include "game/frame/UpdateSystem.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

using namespace engine;

namespace bench {

// The database is one per process, so only the first successful call pays for loading. After false
// the state is already marked as skipped and the benchmark should return.
bool LoadContent(benchmark::State& state) {
    std::vector<std::string> errors;
    if (ContentDatabase::Instance().Loaded() || ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors))
        return true;
    state.SkipWithError("content does not load");
    return false;
}

// The process id keeps concurrent runs apart, but two instances in one process share the path, and
// the first to end removes it for both.
BenchDataDir::BenchDataDir()
    : path(std::filesystem::temp_directory_path() / ("garden-bench-data-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
}

BenchDataDir::~BenchDataDir() {
    // Writes still queued for the file layer's thread must land before their directory goes.
    Files::Flush();
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

PlayEngine::PlayEngine(Options options) {
    Application::SetPersistentDataPath(dir.path.string());
    Preferences::Load(dir.path.string());
    if (options.afterTheTutorial) Preferences::SetInt("Tutorial", 1);
    // This setting is process-wide; the destructor puts it back to false, whatever it was before.
    NavigationWorld::SetBuildsEndInTheirFrame(options.buildsEndInTheirFrame);
    engine = std::make_unique<Engine>();
    ContentDatabase::Instance().ServeScenes(*engine);
}

PlayEngine::~PlayEngine() {
    // The engine goes first, while the preferences and the data directory its objects may use
    // still exist.
    engine.reset();
    NavigationWorld::SetBuildsEndInTheirFrame(false);
    // The data directory's own end lands what is still owed to it.
    Preferences::Reset();
}

game::GameEntryPoint* PlayEngine::LoadPlayScene() {
    engine->LoadSceneNow("Play");
    return engine->scene().FindObjectOfType<game::GameEntryPoint>();
}

game::GameEntryPoint* PlayEngine::OpenPlayScene() {
    game::GameEntryPoint* entry = LoadPlayScene();
    SettlePlayScene(*engine);
    return entry;
}

// Runs one second of game time, then keeps stepping while a navigation build is under way. The
// sleep gives the build real time; after 10,000 waits it returns even if the build is unfinished.
void SettlePlayScene(Engine& engine) {
    for (int i = 0; i < 90; ++i) engine.Step(1.0f / 90);
    for (int waited = 0; waited < 10000; ++waited) {
        NavigationWorld* navigation = NavigationWorld::Find();
        if (!navigation || !navigation->IsBuilding()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.Step(1.0f / 90);
    }
}

void PlantGardens(Engine& engine, int count) {
    const Template* plantTemplate = Resources::LoadTemplate("Templates/Plants/PlantSeed");
    auto kinds = Resources::LoadAll<game::PlantData>("Data/PlantsData");
    for (int i = 0; i < count; ++i) {
        auto* plant = engine.scene().Instantiate<game::PlantSeedBase>(*plantTemplate);
        // Blocks of 12 by 10 plants, 14 apart: plant 250 is garden 2, slot 10, so x = 38 and z =
        // 60.
        const int garden = i / 120, slot = i % 120;
        // Beyond the scene's own gardens, so that the figure is the plants' and not their trigger overlaps.
        const float x = static_cast<float>(garden * 14 + slot % 12), z = static_cast<float>(60 + slot / 12);
        plant->transform().SetPosition({x, 0, z});
        plant->Plant(kinds[static_cast<std::size_t>(i) % kinds.size()]);
        // Steps once per full block and once after the last plant: 250 plants take three steps.
        if (slot == 119 || i + 1 == count) engine.Step(1.0f / 90);
    }
}

int FillEveryGarden(const game::GameEntryPoint& entry, Transform* player) {
    const char* slowSeeds[] = {"Data/SeedData/PumpkinSeed", "Data/SeedData/SunflowerSeed",
                               "Data/SeedData/StarfruitSeed"};
    int planted = 0;
    for (const auto& garden : entry.Gardens()) {
        garden->OpenGarden();
        for (const auto& row : garden->GardenRows()) {
            const Vector3 centre = row->transform().position();
            // Ends only when the row reports no free place, so each Plant must use one up. Slots 0
            // to 5 run from -1.8 to +1.8 about the row's centre.
            for (int slot = 0; row->HasFreePlaces(); ++slot, ++planted) {
                game::PlantSeedItem seeds(Resources::Load<game::PlantSeedData>(slowSeeds[planted % 3]));
                row->Plant({centre.x - 1.8f + 0.72f * static_cast<float>(slot), centre.y, centre.z}, player,
                           seeds);
            }
        }
    }
    return planted;
}

// Needs at least one bot in the entry, whose shop, sell and random points the new ones share; each
// gets its own garden.
std::vector<std::unique_ptr<game::BotBehaviour>> MoreBots(Engine& engine, game::GameEntryPoint& entry, int count) {
    Scene& scene = engine.scene();
    const auto* kind = Resources::Load<game::BotSettings>("Data/Bots/Bot1");
    const game::BotNavigationSettings& shared = entry.Bots().front()->GetNavigationSettings();
    std::vector<std::unique_ptr<game::BotBehaviour>> bots;
    for (int i = 0; i < count; ++i) {
        GameObject* body = scene.Instantiate(*kind->BotObjectTemplate);
        body->transform().SetPosition({static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20) - 4});
        auto* model = scene.Instantiate<Animator>(*kind->BotModel, &body->transform());
        auto* garden = Instantiate<game::BotGarden>(*kind->BotGardenObjectTemplate);
        garden->transform().SetPosition(
            {static_cast<float>(i % 10) * 6 - 27, 0, 40 + static_cast<float>(i / 10) * 5});
        game::BotNavigationSettings navigation(garden->BotPoint(), shared.ShopPointTransform.Get(),
                                               shared.SellPointTransform.Get(), shared.RandomPointsList());
        bots.push_back(std::make_unique<game::BotBehaviour>(
            *kind, nullptr, model, body->AddComponent<NavMeshAgent>(), std::move(navigation), garden));
        // The update system gets a raw pointer, so the caller must keep the returned bots alive
        // while it updates them.
        entry.GetUpdateSystem()->AddUpdatable(bots.back().get());
        bots.back()->SetNewMovePoint();
    }
    return bots;
}

void MeasuredFrame(Engine& engine) { engine.Step(1.0f / 90); }

} // namespace bench
