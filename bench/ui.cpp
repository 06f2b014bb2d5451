#include "bench/support/AllocationCounter.h"
#include "bench/support/PlayEngine.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchPad.h"
#include "game/entry/GameEntryPoint.h"
#include "game/frame/Screen_UI.h"
#include "game/economy/PlantData.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerInventoryUI.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// The heap allocations made since `before`, a figure per iteration.
void CountAllocationsSince(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}

// A HUD of 500 touch targets: 25 panels (each with a canvas group and a background image) holding
// 19 buttons each, laid out over a 1280 x 720 screen, plus a look pad under everything.
struct Hud {
    Engine engine;
    EventSystem* events = nullptr;

    Hud() {
        Screen::SetSize(1280, 720);
        Scene& scene = engine.scene();
        GameObject* root = scene.CreateGameObject("Canvas");
        root->AddComponent<Canvas>();
        RectTransform* pad = scene.CreateGameObject("Look", &root->transform())->AddComponent<RectTransform>();
        pad->SetAnchors({0, 0}, {1, 1});
        pad->SetSizeDelta({0, 0});
        pad->gameObject().AddComponent<Image>();
        pad->gameObject().AddComponent<TouchPad>();
        int made = 1;
        for (int p = 0; p < 25 && made < 500; ++p) {
            GameObject* panel = scene.CreateGameObject("Panel", &root->transform());
            auto* prt = panel->AddComponent<RectTransform>();
            prt->SetAnchors({0, 0}, {0, 0});
            prt->SetPivot({0, 0});
            prt->SetSizeDelta({250, 140});
            prt->SetAnchoredPosition({static_cast<float>(p % 5) * 256, static_cast<float>(p / 5) * 144});
            panel->AddComponent<CanvasGroup>();
            panel->AddComponent<Image>();
            ++made;
            for (int b = 0; b < 19 && made < 500; ++b, ++made) {
                GameObject* button = scene.CreateGameObject("Button", &panel->transform());
                auto* brt = button->AddComponent<RectTransform>();
                brt->SetAnchors({0, 0}, {0, 0});
                brt->SetPivot({0, 0});
                brt->SetSizeDelta({45, 30});
                brt->SetAnchoredPosition({5 + static_cast<float>(b % 5) * 49, 5 + static_cast<float>(b / 5) * 34});
                button->AddComponent<Image>();
                button->AddComponent<Button>();
            }
        }
        events = EventSystem::Get();
        engine.Step(1.0f / 90);
    }
};

void BM_HitTest500(benchmark::State& state) {
    Hud hud;
    hud.events->RefreshLayout();
    float x = 0;
    for (auto _ : state) {
        x += 37.3f;
        if (x > 1280) x -= 1280;
        benchmark::DoNotOptimize(hud.events->HitTest({x, 720 - x * 0.5f}));
    }
    state.counters["elements"] = static_cast<double>(hud.events->elements().size());
}
BENCHMARK(BM_HitTest500);

void BM_LayoutPass500(benchmark::State& state) {
    Hud hud;
    long long before = bench::HeapAllocations();
    for (auto _ : state) hud.events->RefreshLayout();
    CountAllocationsSince(state, before);
}
BENCHMARK(BM_LayoutPass500)->Unit(benchmark::kMicrosecond);

// The same HUD with one button moving each frame, as a tweened badge or a stick's handle does.
void BM_LayoutPass500OneMoving(benchmark::State& state) {
    Hud hud;
    RectTransform* moving = nullptr;
    for (const UiElement& e : hud.events->elements())
        if (e.rect->gameObject().name() == "Button") moving = e.rect;
    if (!moving) {
        state.SkipWithError("the HUD has no button");
        return;
    }
    const Vector2 from = moving->anchoredPosition();
    float dx = 0;
    long long before = bench::HeapAllocations();
    for (auto _ : state) {
        dx = dx < 3 ? dx + 0.5f : 0;
        moving->SetAnchoredPosition({from.x + dx, from.y});
        hud.events->RefreshLayout();
    }
    CountAllocationsSince(state, before);
}
BENCHMARK(BM_LayoutPass500OneMoving)->Unit(benchmark::kMicrosecond);

// A frame's dispatch: layout, then two touches moving (one dragging the pad, one held on a button).
void BM_DispatchTwoTouches500(benchmark::State& state) {
    Hud hud;
    Input::InjectTouch(0, {1270, 710}, TouchPhase::Began);
    Input::InjectTouch(1, {20, 20}, TouchPhase::Began);
    Input::BeginFrame();
    hud.events->Run(FrameTime{});
    float y = 710;
    long long before = bench::HeapAllocations();
    for (auto _ : state) {
        y = y > 400 ? y - 1 : 710;
        Input::InjectTouch(0, {1270, y}, TouchPhase::Moved);
        Input::InjectTouch(1, {20 + (710 - y) * 0.01f, 20}, TouchPhase::Moved);
        Input::BeginFrame();
        hud.events->Run(FrameTime{});
    }
    CountAllocationsSince(state, before);
}
BENCHMARK(BM_DispatchTwoTouches500)->Unit(benchmark::kMicrosecond);

// The game scene with a bag of `range(0)` harvested plants (1,000 is the bag's bound): each has a cell in the
// inventory panel and one in the hot-swap bar. range(1) 1 opens the panel (past its fade) before measuring.
// One frame of the whole game scene; counters: the UI's elements, the heap allocations per frame and the UI objects
// the last frame laid out again.
void BM_PlaySceneBag(benchmark::State& state) {
    if (!bench::LoadContent(state)) return;
    bench::PlayEngine play;
    auto* entry = play.OpenPlayScene();
    game::PlayerBehaviour* player = entry ? entry->GetPlayerBehaviour() : nullptr;
    if (!player || !player->GetPlayerInventory() || !player->PlayerInventoryUI()) {
        state.SkipWithError("the game scene has no player inventory");
        return;
    }
    auto kinds = Resources::LoadAll<game::PlantData>("Data/PlantsData");
    for (int i = 0; i < state.range(0); ++i)
        player->GetPlayerInventory()->LoadSavedItems(kinds[static_cast<std::size_t>(i) % kinds.size()],
                                                     1.0f + 0.01f * static_cast<float>(i), 10);
    if (state.range(1)) player->PlayerInventoryUI()->ShowInventory();
    for (int i = 0; i < 90; ++i) play.engine->Step(1.0f / 90);
    game::Screen_UI* panel = player->PlayerInventoryUI()->InventoryScreen();
    if (state.range(1) && !(panel && panel->IsOpened)) {
        state.SkipWithError("the inventory panel did not open");
        return;
    }
    long long before = bench::HeapAllocations();
    for (auto _ : state) bench::MeasuredFrame(*play.engine);
    CountAllocationsSince(state, before);
    state.counters["elements"] = static_cast<double>(EventSystem::Get()->elements().size());
    state.counters["laid_out"] = static_cast<double>(EventSystem::Get()->laidOut());
}
BENCHMARK(BM_PlaySceneBag)->Args({0, 0})->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

} // namespace
