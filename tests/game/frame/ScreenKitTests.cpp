/*
 * Drives UI components through an Engine in 0.05 s steps, or 1/60 s for the frame rate, and checks
 * alpha, fill and event counts after a known stretch of simulated time. The screen tests share a
 * fixture with one panel and fixed fade timings, while the health bar and frame rate tests build
 * their own engine. Time advances through Step calls, so a check placed straight after a call sees
 * what that call did at once.
 */
#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/frame/FPSCounter.h"
#include "game/frame/HealthBar.h"
#include "game/frame/Screen_UI.h"
#include "game/frame/Spin.h"
#include "game/frame/TextColorAnimation.h"
#include "tests/support/ContentFolder.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

// Records the four protected hooks in call order, so a test can compare the whole sequence and not
// just counts.
class TestScreen : public Screen_UI {
public:
    void SetFade(float duration, float delay) {
        tweenData.AnimationDuration = duration;
        tweenData.AnimationDelay = delay;
    }
    std::vector<std::string> hooks;

protected:
    void OnShowStartEvent() override { hooks.push_back("showStart"); }
    void OnShowEvent() override { hooks.push_back("shown"); }
    void OnHideStartEvent() override { hooks.push_back("hideStart"); }
    void OnHideEvent() override { hooks.push_back("hidden"); }
};

class ScreenKitTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order: panel needs engine and group needs panel, so
    // these must not be reordered.
    Engine engine;
    GameObject* panel = engine.scene().CreateUnawake("panel");
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    TestScreen* screen = nullptr;
    int shownEvents = 0, hiddenEvents = 0;
    void SetUp() override {
        screen = panel->AddComponent<TestScreen>();
        // A complete fade is 0.2 s of delay plus 0.3 s of animation, ten steps in all; the run
        // lengths in the tests depend on this sum.
        screen->SetFade(0.3f, 0.2f);
        screen->OnShowEventAction.Subscribe([this](Screen_UI*) { ++shownEvents; });
        screen->OnHideEventAction.Subscribe([this] { ++hiddenEvents; });
    }
    void Run(float seconds) {
        // The 1e-6 slack keeps float rounding in t from adding a step: Run(0.15f) makes exactly
        // three.
        for (float t = 0; t < seconds - 1e-6f; t += 0.05f) engine.Step(0.05f);
    }
};

} // namespace

TEST_F(ScreenKitTest, ShowWaitsItsDelayFadesInThenTakesTouches) {
    EXPECT_FALSE(group->blocksRaycasts) << "a panel lets touches through until shown";
    // Neither 0 nor 1, so a show that changed alpha during the delay would be noticed.
    group->alpha = 0.4f;
    screen->Show();
    EXPECT_TRUE(screen->IsOpened);
    Run(0.15f);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f) << "untouched during the delay";
    // This reaches 0.45 s, one step short of the end, where touches must still pass through.
    Run(0.3f);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    Run(0.05f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(shownEvents, 1);
    screen->Show();
    Run(1);
    EXPECT_EQ(shownEvents, 1) << "showing an open panel does nothing";

    screen->Hide();
    EXPECT_FALSE(screen->IsOpened);
    Run(0.5f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(hiddenEvents, 1);
    // The exact match also proves that the repeated Show ran no hooks.
    EXPECT_EQ(screen->hooks, (std::vector<std::string>{"showStart", "shown", "hideStart", "hidden"}));
}

TEST_F(ScreenKitTest, ALaterFadeSupersedesARunningOne) {
    screen->Show();
    Run(0.5f);
    screen->Hide();
    // That is 0.2 s of delay and 0.15 s of the 0.3 s animation, so the hide is interrupted
    // halfway.
    Run(0.35f); // mid-fade
    float reached = group->alpha;
    screen->Show();
    Run(1);
    EXPECT_TRUE(panel->activeSelf()) << "the superseded hide does not deactivate an open panel";
    EXPECT_TRUE(screen->IsOpened);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(hiddenEvents, 0);
    EXPECT_EQ(shownEvents, 2);
    EXPECT_GT(reached, 0.0f);
}

namespace {
struct Target : IAttackable {
    float start = 200, current = 200;
    Transform* t = nullptr;
    void ApplyDamage(float d) override {
        // Health drops before the event is raised, so a listener reading GetCurrentHealth sees the
        // new value. Nothing stops it at 0.
        current -= d;
        Raise(OnDamage);
    }
    void Dead() override {}
    bool IsDead() const override { return current <= 0; }
    Transform* GetTransform() override { return t; }
    float GetStartHealth() const override { return start; }
    float GetCurrentHealth() const override { return current; }
};

} // namespace

TEST(HealthBarTest, FollowsTheCurrentTargetWithinZeroToOne) {
    testing_support::ContentFolder content;
    content.Write("Templates/Bar.json", R"({"$template": {"name": "Bar", "components": [
        {"type": "RectTransform"}, {"type": "CanvasGroup"},
        {"type": "HealthBar", "tweenData": {}, "fillImage": "#Fill", "healthBarTweenData": {"AnimationDuration": 0.5}}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}})");
    ASSERT_TRUE(content.Load()) << content.ErrorText();
    Engine engine;
    testing::internal::CaptureStdout();
    auto* bar = engine.scene().Instantiate<HealthBar>(*Resources::LoadTemplate("Templates/Bar"));
    ASSERT_NE(bar, nullptr);
    Image* fill = bar->transform().Find("Fill")->gameObject().GetComponent<Image>();
    Target boss, other;
    bar->Setup(&boss);
    boss.ApplyDamage(50);
    // Twenty steps make 1 s, twice the 0.5 s animation, so the fill has settled at 150 / 200 =
    // 0.75.
    for (int i = 0; i < 20; ++i) engine.Step(0.05f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);

    bar->Setup(&other);
    // No step has run since Setup: a new target's health must show at once, without animating.
    EXPECT_EQ(fill->fillAmount(), 1.0f);
    // Takes the boss to 0, which would drain the bar if it still listened.
    boss.ApplyDamage(150);
    for (int i = 0; i < 20; ++i) engine.Step(0.05f);
    EXPECT_EQ(fill->fillAmount(), 1.0f) << "the old target was let go";
    other.current = 500;
    // Zero damage just raises the event, making the bar read 500 / 200 = 2.5, which must be capped
    // at 1.
    other.ApplyDamage(0);
    for (int i = 0; i < 20; ++i) engine.Step(0.05f);
    EXPECT_EQ(fill->fillAmount(), 1.0f) << "never above full";

    Target empty;
    empty.start = 0;
    bar->Setup(&empty);
    // Leaves 199 health over a start of 0, a division with no finite result.
    empty.ApplyDamage(1);
    for (int i = 0; i < 20; ++i) engine.Step(0.05f);
    EXPECT_EQ(fill->fillAmount(), 0.0f) << "no start health reads as an empty bar";
    testing::internal::GetCapturedStdout();
}

TEST(FPSCounterTest, ShowsTheRateAndZeroWhenNoTimePasses) {
    Engine engine;
    auto* fps = engine.scene().CreateGameObject("fps")->AddComponent<FPSCounter>();
    for (int i = 0; i < 51; ++i) engine.Step(1.0f / 60);
    EXPECT_NEAR(fps->CalculateFPS(), 60.0f, 0.01f);
    Time::SetTimeScale(0);
    // The earlier 60 fps frames must no longer count after these steps, and zero elapsed time must
    // give 0.
    for (int i = 0; i < 51; ++i) engine.Step(1.0f / 60);
    EXPECT_EQ(fps->CalculateFPS(), 0.0f);
    // The scale is set through a static call and not on this engine, so it is put back for later
    // tests.
    Time::SetTimeScale(1);
}
