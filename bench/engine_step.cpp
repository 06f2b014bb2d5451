/*
 * Times the engine's frame step under different loads (many components, objects coming and going,
 * running tweens) and the loading of the content. Only the body of each loop over the benchmark
 * state is timed, so scenes are built before it. The benchmarks that create objects also take one
 * untimed step first, which keeps first-frame work out of the figures. Each step benchmark has an
 * engine of its own, while content loading goes through the shared database instance.
 */
#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <deque>

using namespace engine;

namespace {

// Overrides both callbacks, so frames with a fixed update pay for that call too.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
    void FixedUpdate() override { angle -= 0.5f; }
};

void BM_StepTenThousandComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10000; ++i) engine.scene().CreateGameObject("o")->AddComponent<Spinner>();
    engine.Step(1.0f / 90);
    for (auto _ : state) engine.Step(1.0f / 90);
}
BENCHMARK(BM_StepTenThousandComponents)->Unit(benchmark::kMicrosecond);

struct Idle : Component {};
struct Grower : Component {
    float size = 0;
    void Update() override { size += 0.01f; }
};

// Objects shaped like the game's plants: ten components, of which one updates. The counter is the frame's
// cost per component, which should stay flat as the count doubles.
void BM_StepComponentsSweep(benchmark::State& state) {
    Engine engine;
    const int components = static_cast<int>(state.range(0));
    // 1000 components make 100 objects. The division drops any remainder, so arguments should be
    // multiples of ten.
    for (int i = 0; i < components / 10; ++i) {
        GameObject* go = engine.scene().CreateGameObject("plant");
        go->AddComponent<Grower>();
        for (int k = 0; k < 8; ++k) go->AddComponent<Idle>();
    }
    engine.Step(1.0f / 90);
    for (auto _ : state) engine.Step(1.0f / 90);
    // The flags multiply by the iterations, divide by the elapsed time and invert, giving seconds
    // per component: 1000 components in a 20 microsecond frame show as 20 ns.
    state.counters["per_component"] = benchmark::Counter(
        components, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepComponentsSweep)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int n = 1000; n <= 64000; n *= 2) b->Arg(n);
    })
    ->Unit(benchmark::kMicrosecond);

// A frame that frees the oldest of many objects and makes a new one, as a harvest frees a plant's model.
void BM_StepFreeingTheOldestAmong(benchmark::State& state) {
    Engine engine;
    std::deque<GameObject*> objects;
    for (int i = 0; i < state.range(0); ++i) objects.push_back(engine.scene().CreateGameObject("o"));
    engine.Step(1.0f / 90);
    for (auto _ : state) {
        // One object goes and one comes, so the number alive stays at the argument however many
        // iterations run.
        Destroy(objects.front());
        objects.pop_front();
        objects.push_back(engine.scene().CreateGameObject("o"));
        engine.Step(1.0f / 90);
    }
}
BENCHMARK(BM_StepFreeingTheOldestAmong)->Arg(8000)->Arg(64000)->Unit(benchmark::kMicrosecond);

void BM_StepTenThousandTweens(benchmark::State& state) {
    Engine engine;
    std::vector<float> values(10000);
    // The duration is so long that no tween finishes while measured, and every step updates all
    // 10,000.
    for (int i = 0; i < 10000; ++i)
        Tween::Float(0, 1, 1e9f, [&values, i](float v) { values[static_cast<std::size_t>(i)] = v; },
                     {.ease = Ease::InOutSine});
    for (auto _ : state) engine.Step(1.0f / 90);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_StepTenThousandTweens)->Unit(benchmark::kMicrosecond);

void BM_LoadContent(benchmark::State& state) {
    std::vector<std::string> errors;
    for (auto _ : state) {
        // Emptied each time so that messages don't pile up over the iterations.
        errors.clear();
        bool ok = ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors);
        if (!ok) state.SkipWithError("content does not load");
    }
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

} // namespace
