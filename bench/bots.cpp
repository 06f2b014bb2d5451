#include "bench/support/PlayEngine.h"
#include "engine/Engine.h"
#include "game/characters/BotBehaviour.h"
#include "game/characters/BotMovement.h"
#include "game/entry/GameEntryPoint.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;
using namespace bench;

namespace {

// The game scene after the tutorial, with its navigation mesh built in the frame that asks for it (as in a
// counted run).
struct PlayAfterTheTutorial {
    PlayEngine play{{.afterTheTutorial = true, .buildsEndInTheirFrame = true}};
    game::GameEntryPoint* entry = play.LoadPlayScene();
    Engine* engine = play.engine.get();
};

// One frame of the game scene after the tutorial: its three bots on their errands, among everything else.
// Counter: the errands' arrivals seen while measured.
void BM_PlaySceneFrameWithItsBots(benchmark::State& state) {
    if (!LoadContent(state)) return;
    PlayAfterTheTutorial play;
    if (!play.entry) return state.SkipWithError("the game scene does not open");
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
    if (!LoadContent(state)) return;
    PlayAfterTheTutorial play;
    if (!play.entry) return state.SkipWithError("the game scene does not open");
    auto bots = MoreBots(*play.engine, *play.entry, static_cast<int>(state.range(0)));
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
