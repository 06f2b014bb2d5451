#include "bench/support/PlayEngine.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentDatabase.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// One frame of 100 avatars of the game's player model, a third each standing, walking and running (its clips
// move seven parts; standing moves four of them). Nothing else is in the scene, so the frame is the animators'.
void BM_StepHundredAnimatedModels(benchmark::State& state) {
    if (!bench::LoadContent(state)) return;
    Engine engine;
    const Template* model = Resources::LoadTemplate("Templates/Player/PlayerModel");
    if (!model) {
        state.SkipWithError("the player model does not load");
        return;
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* avatar = engine.scene().Instantiate(*model);
        avatar->transform().SetPosition({static_cast<float>(i % 10) * 2, 0, static_cast<float>(i / 10) * 2});
        Animator* animator = avatar->GetComponent<Animator>();
        if (!animator) {
            state.SkipWithError("the player model has no animator");
            return;
        }
        animator->SetBool("Grounded", true);
        animator->SetFloat("Speed", i % 3 == 0 ? 0.0f : i % 3 == 1 ? 2.0f : 5.0f);
    }
    for (int i = 0; i < 90; ++i) engine.Step(1.0f / 90);
    for (auto _ : state) bench::MeasuredFrame(engine);
}
BENCHMARK(BM_StepHundredAnimatedModels)->Unit(benchmark::kMicrosecond);

} // namespace
