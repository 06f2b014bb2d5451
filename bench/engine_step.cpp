#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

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

void BM_StepTenThousandTweens(benchmark::State& state) {
    Engine engine;
    std::vector<float> values(10000);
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
        errors.clear();
        bool ok = ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors);
        if (!ok) state.SkipWithError("content does not load");
    }
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

} // namespace
