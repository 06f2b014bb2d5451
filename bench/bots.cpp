#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/characters/BotBehaviour.h"
#include "game/characters/BotGarden.h"
#include "game/characters/BotSettings.h"
#include "game/entry/GameEntryPoint.h"
#include "game/frame/UpdateSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// The game scene after the tutorial, in a data directory of this process's own, with its navigation mesh
// built in the frame that asks for it (as in a counted run).
struct PlayAfterTheTutorial {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("garden-bench-bots-" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine;
    game::GameEntryPoint* entry = nullptr;

    bool Open() {
        std::vector<std::string> errors;
        if (!ContentDatabase::Instance().Loaded() &&
            !ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors))
            return false;
        std::filesystem::create_directories(dir);
        Application::SetPersistentDataPath(dir.string());
        Preferences::Load(dir.string());
        Preferences::SetInt("Tutorial", 1);
        NavigationWorld::SetBuildsEndInTheirFrame(true);
        engine = std::make_unique<Engine>();
        ContentDatabase::Instance().ServeScenes(*engine);
        engine->LoadSceneNow("Play");
        entry = engine->scene().FindObjectOfType<game::GameEntryPoint>();
        return entry != nullptr;
    }
    ~PlayAfterTheTutorial() {
        engine.reset();
        NavigationWorld::SetBuildsEndInTheirFrame(false);
        Files::Flush();
        Preferences::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// `count` bots more, of the first bot kind, on the game's level: each with a garden of its own beyond the
// world's gardens, sent on the scene's errands and ticked by its update loop after the scene's own bots.
std::vector<std::unique_ptr<game::BotBehaviour>> MoreBots(PlayAfterTheTutorial& play, int count) {
    Scene& scene = play.engine->scene();
    const auto* kind = Resources::Load<game::BotSettings>("Data/Bots/Bot1");
    const game::BotNavigationSettings& shared = play.entry->Bots().front()->GetNavigationSettings();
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
        play.entry->GetUpdateSystem()->AddUpdatable(bots.back().get());
        bots.back()->SetNewMovePoint();
    }
    return bots;
}

// One frame of the game scene after the tutorial: its three bots on their errands, among everything else.
// Counter: the errands' arrivals seen while measured.
void BM_PlaySceneFrameWithItsBots(benchmark::State& state) {
    PlayAfterTheTutorial play;
    if (!play.Open()) return state.SkipWithError("the game scene does not open");
    for (int i = 0; i < 900; ++i)
        play.engine->Step(1.0f / 90); // ten seconds: every bot under way
    int arrivals = 0;
    std::vector<Subscription> counting;
    for (const auto& bot : play.entry->Bots())
        counting.push_back(bot->Movement().OnMovePointReached.Connect([&](Transform*) { ++arrivals; }));
    for (auto _ : state)
        play.engine->Step(1.0f / 90);
    state.counters["arrivals"] = arrivals;
}
BENCHMARK(BM_PlaySceneFrameWithItsBots)->Iterations(9000)->Unit(benchmark::kMicrosecond);

// The same frame with that many bots more (0 gives the scene as it is): the slope is one bot's cost, its
// tick, its agent's walk, its name-tagless garden and emojis.
void BM_PlaySceneFrameWithMoreBots(benchmark::State& state) {
    PlayAfterTheTutorial play;
    if (!play.Open()) return state.SkipWithError("the game scene does not open");
    auto bots = MoreBots(play, static_cast<int>(state.range(0)));
    for (int i = 0; i < 900; ++i)
        play.engine->Step(1.0f / 90);
    for (auto _ : state)
        play.engine->Step(1.0f / 90);
    state.counters["bots"] = static_cast<double>(play.entry->Bots().size() + bots.size());
}
BENCHMARK(BM_PlaySceneFrameWithMoreBots)
    ->Arg(0)
    ->Arg(30)
    ->Arg(300)
    ->Iterations(4500)
    ->Unit(benchmark::kMicrosecond);

} // namespace
