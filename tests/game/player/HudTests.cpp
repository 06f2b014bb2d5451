// The HUD and the movement input in the game scene: the look pad, the sprint and jump buttons, the
// row-full icon, the interstitial countdown, the safe area and the look sensitivity.
#include "tests/game/player/PlayerFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/entry/GameEntryPoint.h"
#include "game/frame/Screen_UI.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerUIController.h"
#include "game/player/SafeArea.h"
#include "game/player/TouchControls.h"
#include "game/player/WayfarerInputs.h"
#include "game/services/Ads.h"
#include "game/shop/SellPoint.h"
#include "tests/game/services/ServicesFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace player_testing {
namespace {

using game::JSCustomButton;
using game::PlayerBehaviour;
using game::PlayerUIController;
using game::TouchLook;

// Every pointer here is borrowed from the loaded scene and is set again by OpenPlay. A test that
// loads the scene a second time has to fetch its controls again through hud and player, because
// references taken earlier belong to the previous load.
class HudTest : public PlayerContentTest {
protected:
    PlayerBehaviour* player = nullptr;
    PlayerUIController* hud = nullptr;

    // Shared by SetUp and by the tests that need a fresh load in mid-test. An ASSERT that fails in
    // here returns from this helper alone; GoogleTest skips the test body only when that happens
    // during SetUp.
    void OpenPlay() {
        ASSERT_TRUE(engine->LoadSceneNow("Play"));
        player = engine->scene().FindObjectOfType<game::GameEntryPoint>()->GetPlayerBehaviour();
        ASSERT_NE(player, nullptr);
        hud = player->GetPlayerUIController();
        ASSERT_NE(hud, nullptr);
    }
    void SetUp() override {
        PlayerContentTest::SetUp();
        OpenPlay();
    }
    // Looked up through the player on each call instead of being cached, so it follows the player
    // that the last OpenPlay found.
    TouchLook& Pad() const { return *player->Inputs().GetTouchLook(); }
    game::WayfarerInputs& Inputs() const { return player->Inputs(); }
};

// A point on the look pad away from every button.
const Vector2 kPad{900, 400};

} // namespace

// Traces the drag value through its life: set by a move, held for a while, cleared by time or by
// lifting the finger. A move of (12, 3) pixels reads as (120, -30), so each axis is multiplied by
// ten and the vertical one changes sign.
TEST_F(HudTest, TheLookPadHoldsADragForHalfASecondAndDropsItOnLift) {
    Step();
    Touch(0, kPad, TouchPhase::Began);
    Step();
    EXPECT_TRUE(Pad().IsPointerDown());
    Touch(0, kPad + Vector2{12, 3}, TouchPhase::Moved);
    Step();
    EXPECT_EQ(Pad().TouchDist(), (Vector2{120, -30})) << "the drag times the multiplier";
    Step();
    // Look is the pad's value times the sensitivity, compared one step after the drag value itself
    // was checked.
    EXPECT_EQ(Inputs().Look, Pad().TouchDist() * Inputs().Sensitivity());

    // The finger stays still: the drag value lasts up to half a second of physics steps.
    RunFor(0.4f);
    // About 0.4 s after the drag the value is still whole, not fading; the 0.15 s that follow take
    // it past the half second, and it drops straight to zero.
    EXPECT_EQ(Pad().TouchDist(), (Vector2{120, -30}));
    RunFor(0.15f);
    EXPECT_EQ(Pad().TouchDist(), Vector2::zero());

    // A drag in between starts the half second again; lifting the finger zeroes it at once.
    Touch(0, kPad + Vector2{14, 3}, TouchPhase::Moved);
    // Two drags 0.3 s apart, read 0.3 s after the second. That is 0.6 s after the first, so the
    // value would be gone if the second drag had not started the time again. It reads (20, 0)
    // because only the last move counts: from 14 to 16 is 2 pixels, times ten.
    RunFor(0.3f);
    Touch(0, kPad + Vector2{16, 3}, TouchPhase::Moved);
    RunFor(0.3f);
    EXPECT_EQ(Pad().TouchDist(), (Vector2{20, 0}));
    Touch(0, kPad + Vector2{16, 3}, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Pad().TouchDist(), Vector2::zero());
    EXPECT_FALSE(Pad().IsPointerDown());
}

TEST_F(HudTest, TheLookPadCoversTheViewOfTheWorldBeneathTheOtherControls) {
    Joystick& stick = *Inputs().MovementJoystick();
    const Vector2 stickAt = CentreOf(stick.gameObject());
    // The flag pad is the expected answer to two questions at once: whether the look pad took the
    // finger, and whether the world counts as touched. The two must agree at every point in the
    // table.
    struct Case {
        const char* what;
        Vector2 at;
        bool pad;
    } cases[] = {
        {"the left third of the screen, above the stick", {250, 450}, true},
        {"the bottom left corner, below the stick", {20, 20}, true},
        {"the middle", {640, 360}, true},
        {"the stick, which keeps its finger", stickAt, false},
        {"the jump button", CentreOf(hud->JumpButton()->gameObject()), false},
        {"the bag button", CentreOf(hud->InventoryButton()->gameObject()), false},
    };
    Step();
    for (const Case& c : cases) {
        Touch(0, c.at, TouchPhase::Began);
        Step();
        EXPECT_EQ(Pad().IsPointerDown(), c.pad) << c.what;
        EXPECT_EQ(Inputs().WorldTouchBegan(), c.pad) << c.what;
        Touch(0, c.at, TouchPhase::Ended);
        // The finger is lifted and two steps pass before the next case reuses finger 0, so that
        // each case starts from a pad that has been let go.
        Step(2);
    }
    // A drag that starts on the stick steers it and never turns the view.
    Touch(0, stickAt, TouchPhase::Began);
    Step();
    // A pull of 400 pixels goes far beyond the stick's reach, so its direction is held at full
    // deflection, 1 on x, rather than growing with the distance.
    Touch(0, stickAt + Vector2{400, 0}, TouchPhase::Moved);
    Step();
    EXPECT_NEAR(stick.Direction().x, 1, 1e-5f);
    EXPECT_EQ(Pad().TouchDist(), Vector2::zero());
    Touch(0, stickAt + Vector2{400, 0}, TouchPhase::Ended);
    Step();
}

TEST_F(HudTest, ACancelledOrLostTouchLetsGoOfThePadAndTheSprintButton) {
    JSCustomButton& sprint = *hud->SprintButton();
    const Vector2 sprintAt = CentreOf(sprint.gameObject());
    Step();
    // The second value is only a marker for the other way a touch can stop. The branch below tests
    // for Canceled alone, so Began leads to the input reset, in which no closing phase is sent for
    // either finger.
    for (TouchPhase end : {TouchPhase::Canceled, TouchPhase::Began}) {
        Touch(0, kPad, TouchPhase::Began);
        Touch(1, sprintAt, TouchPhase::Began);
        Step();
        // The move gives the pad a drag value other than zero. Without it, the later check that
        // the value is zero would pass even if losing the touch cleared nothing.
        Touch(0, kPad + Vector2{10, 0}, TouchPhase::Moved);
        Step();
        ASSERT_TRUE(Pad().IsPointerDown());
        ASSERT_TRUE(sprint.isButtonPressed);
        if (end == TouchPhase::Canceled) {
            // The system takes the touches away (a call comes in).
            Touch(0, kPad + Vector2{10, 0}, TouchPhase::Canceled);
            Touch(1, sprintAt, TouchPhase::Canceled);
        } else {
            // The touches vanish without ending (the input is reset).
            Input::Reset();
        }
        Step();
        EXPECT_FALSE(Pad().IsPointerDown());
        EXPECT_EQ(Pad().TouchDist(), Vector2::zero());
        EXPECT_FALSE(sprint.isButtonPressed);
        Step();
    }
    // Controls switched off mid-touch let go too.
    Touch(0, kPad, TouchPhase::Began);
    Touch(1, sprintAt, TouchPhase::Began);
    Step();
    // No step runs between switching the objects off and the two checks, so the release has to
    // happen as part of the deactivation. A control that waited for its next update would still
    // read as pressed here.
    Pad().gameObject().SetActive(false);
    sprint.gameObject().SetActive(false);
    EXPECT_FALSE(Pad().IsPointerDown());
    EXPECT_FALSE(sprint.isButtonPressed);
}

// Sprint has two phases: on for as long as the button is down, then a run-on after release. The
// checks at 0.4 s and 0.6 s after the release put the end of the run-on between those two times.
TEST_F(HudTest, SprintRunsWhileTheButtonIsHeldAndForItsDurationAfter) {
    JSCustomButton& sprint = *hud->SprintButton();
    const Vector2 at = CentreOf(sprint.gameObject());
    Touch(0, at, TouchPhase::Began);
    Step();
    // The results of all 270 steps are folded into one flag, so a single frame without sprint
    // fails the test, but with one message and not hundreds. At the three seconds the message
    // gives, that makes 90 steps a second.
    bool always = true;
    for (int i = 0; i < 270; ++i) {
        Step();
        always = always && Inputs().Sprint;
    }
    EXPECT_TRUE(always) << "held for three seconds";
    Touch(0, at, TouchPhase::Ended);
    RunFor(0.4f);
    EXPECT_TRUE(Inputs().Sprint) << "it runs on for its duration after release";
    RunFor(0.2f);
    EXPECT_FALSE(Inputs().Sprint);
}

// Keys go through the same controls as fingers, so the outcomes are read from the stick, the
// buttons and the inputs, not from the keyboard. Jump acts on release, while sprint follows the
// held state, which is why the two keys are checked at different moments.
TEST_F(HudTest, KeysWorkTheStickAndTheJumpAndSprintButtonsAsFingersWould) {
    auto* jumpKey = hud->JumpButton()->GetComponent<KeyShortcut>();
    auto* sprintKey = hud->SprintButton()->GetComponent<KeyShortcut>();
    ASSERT_NE(jumpKey, nullptr);
    ASSERT_NE(sprintKey, nullptr);
    EXPECT_EQ(jumpKey->key, "Space");
    EXPECT_EQ(sprintKey->key, "LeftShift");
    Step();

    // W is the stick pushed forward, in the frame the key goes down.
    Input::InjectKeyDown("W");
    Step();
    EXPECT_EQ(Inputs().Move, (Vector2{0, 1}));
    Input::InjectKeyUp("W");
    Step();
    EXPECT_EQ(Inputs().Move, Vector2::zero());

    Input::InjectKeyDown("Space");
    Step();
    EXPECT_FALSE(Inputs().FirstJump) << "a button clicks when it is let go";
    Input::InjectKeyUp("Space");
    Step();
    EXPECT_TRUE(Inputs().FirstJump);

    Input::InjectKeyDown("LeftShift");
    Step();
    EXPECT_TRUE(hud->SprintButton()->isButtonPressed);
    EXPECT_TRUE(Inputs().Sprint) << "in the frame the key goes down";
    Input::InjectKeyUp("LeftShift");
    Step();
    EXPECT_FALSE(hud->SprintButton()->isButtonPressed);
    // A real finger on the held button does not take it over from the key, nor release it.
    Input::InjectKeyDown("LeftShift");
    Step();
    const Vector2 at = CentreOf(hud->SprintButton()->gameObject());
    Touch(0, at, TouchPhase::Began);
    // The key pressed the button first and keeps it. The finger goes down and up on top of it
    // without effect, and only letting go of the key releases the button.
    Step();
    Touch(0, at, TouchPhase::Ended);
    Step();
    EXPECT_TRUE(hud->SprintButton()->isButtonPressed);
    Input::InjectKeyUp("LeftShift");
    Step();
    EXPECT_FALSE(hud->SprintButton()->isButtonPressed);
}

// The times add up from the first request: full size at 0.3 s, still full at 1.3 s, gone by 1.9 s.
// The second request falls at 0.3 s, and since nothing is playing at the end, it was dropped and
// not queued for a second run.
TEST_F(HudTest, TheRowFullIconShowsWaitsHidesAndIgnoresRequestsMeanwhile) {
    Transform& icon = *hud->RowFullIcon();
    EXPECT_EQ(icon.localScale(), Vector3::zero());
    hud->ShowFullRowIcon();
    EXPECT_TRUE(hud->IsRowFullPlaying());
    RunFor(0.3f);
    EXPECT_NEAR(icon.localScale().x, 1, 1e-4);
    EXPECT_NEAR(icon.localScale().y, 1, 1e-4);
    hud->ShowFullRowIcon(); // ignored while it shows
    RunFor(1.0f);
    EXPECT_NEAR(icon.localScale().x, 1, 1e-4) << "it waits before it hides";
    RunFor(0.6f);
    EXPECT_EQ(icon.localScale().x, 0);
    EXPECT_FALSE(hud->IsRowFullPlaying());
    hud->ShowFullRowIcon();
    EXPECT_TRUE(hud->IsRowFullPlaying()) << "it can show again";
}

TEST_F(HudTest, TheSettingsPanelOpensAndClosesFromItsButtons) {
    game::Screen_UI& panel = *hud->SettingsScreen();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    // The click handler is called directly with an empty event, so this covers what the button
    // does and not whether a finger can reach it. The half second lets the panel finish its change
    // before its flags are read; after closing, the object itself is switched off too.
    hud->SettingsScreenOpenButton()->OnPointerClick({});
    RunFor(0.5f);
    EXPECT_TRUE(panel.IsOpened);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    hud->SettingsScreenCloseButton()->OnPointerClick({});
    RunFor(0.5f);
    EXPECT_FALSE(panel.IsOpened);
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(HudTest, TheSafeAreaFitsTheRectToTheScreensSafePart) {
    RectTransform& rect = *hud->SafeAreaRect();
    EXPECT_EQ(rect.anchorMin(), Vector2::zero()) << "a screen without a notch";
    EXPECT_EQ(rect.anchorMax(), Vector2::one());
    Screen::SetSize(2000, 1000);
    Screen::SetSafeArea({100, 50, 1800, 900});
    // The constructor does the fitting, as no step runs before the checks. The anchors are shares
    // of the screen: 100 / 2000 and 50 / 1000 give 0.05 for the lower corner, (100 + 1800) / 2000
    // and (50 + 900) / 1000 give 0.95 for the upper one.
    game::SafeArea fit(&rect);
    EXPECT_EQ(rect.anchorMin(), (Vector2{0.05f, 0.05f}));
    EXPECT_EQ(rect.anchorMax(), (Vector2{0.95f, 0.95f}));
}

// Every control of the HUD stands clear of the others on tablets (4:3, 5:4), laptops (16:10), phones and
// monitors (16:9 up to 21:9), and inside the screen; the inventory panel too, for its bar, its Close button
// and the controls around it stay in use while it is open. The plant info panel, the countdown and the
// row-full notice show over the game for a moment and take no touches; the settings panel is a dialog over
// everything. The sell point's two buttons are measured where they come to rest once its screen has slid
// open on a screen resized after the game began.
TEST_F(HudTest, NoControlCoversAnotherFromFourByThreeToTwentyOneByNine) {
    const game::PlayerInventoryUISettings& bag = hud->InventoryUISettings();
    auto* sellScreen = engine->scene().FindObjectOfType<game::SellPoint_UI>(true);
    ASSERT_NE(sellScreen, nullptr);
    const struct Control {
        const char* name;
        const GameObject* object;
    } controls[] = {
        {"stick", &Inputs().MovementJoystick()->gameObject()},
        {"money", &hud->MoneyText()->transform().parent()->gameObject()},
        {"bag", &hud->InventoryButton()->gameObject()},
        {"close bag", &hud->CloseInventoryButton()->gameObject()},
        {"settings", &hud->SettingsScreenOpenButton()->gameObject()},
        {"defenders", &hud->OpenDefendersMenuButton()->gameObject()},
        {"dismiss defenders", &hud->DeleteAllDefendersButton()->gameObject()},
        {"hit", &hud->AttackButton()->gameObject()},
        {"run", &hud->SprintButton()->gameObject()},
        {"jump", &hud->JumpButton()->gameObject()},
        {"dig", &hud->PlayerShovelUISettings().ShovelSelectButton->gameObject()},
        {"hot-swap bar", &bag.HotSwapParent->gameObject()},
        {"inventory panel", &bag.InventoryParent->gameObject()},
        {"sell all", &sellScreen->transform().Find("SellAll")->gameObject()},
        {"sell one by one", &sellScreen->transform().Find("SellCurrent")->gameObject()},
    };
    const struct Size {
        int width, height;
    } sizes[] = {{800, 600},   {1024, 768},  {1280, 1024}, {1920, 1200},
                 {1280, 720},  {1920, 1080}, {2560, 1080}, {3440, 1440}};
    for (const Size& size : sizes) {
        Screen::SetSize(size.width, size.height);
        sellScreen->Show();
        // Time for the sell screen to slide open before anything is measured. Its buttons would
        // otherwise be caught on their way in, at places where the player does not find them at
        // rest.
        RunFor(0.6f);
        EventSystem::Get()->RefreshLayout();
        std::vector<Rect> rects;
        // The rectangles are collected in the order of the controls table, so index i names the
        // same control in both. They are copies, which is why the sell screen can be hidden again
        // before they are compared.
        for (const Control& c : controls) rects.push_back(RectTransform::Of(*c.object)->screenRect());
        sellScreen->Hide();
        RunFor(0.6f);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const Rect& a = rects[i];
            const std::string at = std::to_string(size.width) + " x " + std::to_string(size.height) + ": ";
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= size.width && a.y + a.height <= size.height)
                << at << controls[i].name << " leaves the screen";
            // Starting at i + 1 compares each pair once and no control with itself: 15 controls
            // make 105 pairs for each screen size.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const Rect& b = rects[j];
                // The comparisons are strict, so controls that only share an edge do not overlap.
                // One that ends at x = 100 and another that starts at x = 100 pass, because 100 <
                // 100 is false.
                const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                                     b.y < a.y + a.height;
                EXPECT_FALSE(overlap) << at << controls[i].name << " and " << controls[j].name << " overlap";
            }
        }
    }
}

// The stored value and the slider have to agree after loading. The table shows a range of 0.2 to
// 3: a stored 99 becomes 3 and a stored -1 becomes 0.2, and the corrected number is written back.
// With nothing stored, the start value of 1 is used but not saved.
TEST_F(HudTest, TheStoredSensitivityIsTheOneTheSliderHolds) {
    struct Case {
        const char* what;
        bool stored;
        float value;
        float sensitivity;
        bool storedAfter;
    } cases[] = {
        {"none stored, the slider's start is the authored one", false, 0, 1, false},
        {"stored within the range", true, 2.5f, 2.5f, true},
        {"stored above the range: the slider's top", true, 99, 3, true},
        {"stored below the range: the slider's bottom", true, -1, 0.2f, true},
    };
    for (const Case& c : cases) {
        // Each case first removes what the one before left behind, then loads the scene again,
        // since the stored value has to be there before the inputs and the slider are created.
        Preferences::DeleteKey("Sens");
        if (c.stored) Preferences::SetFloat("Sens", c.value);
        OpenPlay();
        EXPECT_FLOAT_EQ(Inputs().Sensitivity(), c.sensitivity) << c.what;
        EXPECT_FLOAT_EQ(hud->SensSlider()->value(), c.sensitivity) << c.what;
        EXPECT_EQ(Preferences::HasKey("Sens"), c.storedAfter) << c.what;
        if (c.storedAfter) {
            EXPECT_FLOAT_EQ(Preferences::GetFloat("Sens"), c.sensitivity) << c.what;
        }
    }
    // Moving the slider sets and stores the sensitivity.
    hud->SensSlider()->SetValue(1.75f);
    EXPECT_FLOAT_EQ(Inputs().Sensitivity(), 1.75f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Sens"), 1.75f);
}

TEST_F(HudTest, TheStickIsScaledAndSampledOnlyWhileTheInputIsEnabled) {
    game::InputsSettings settings;
    settings.MovementJoystickSens = {2, 0.5f};
    settings.LookJoystickSens = 1;
    // A separate input object with its own settings, ticked by hand. The unequal scales, 2 for x
    // and 0.5 for y, would show up an axis that was mixed up or left unscaled.
    game::WayfarerInputs inputs(settings, hud, hud->SensSlider());
    Joystick& stick = *inputs.MovementJoystick();
    stick.SetKeyDirection({1, 0});
    inputs.Tick();
    EXPECT_EQ(inputs.Move, (Vector2{2, 0}));
    stick.SetKeyDirection({0, 1});
    inputs.Tick();
    EXPECT_EQ(inputs.Move, (Vector2{0, 0.5f}));

    inputs.Disable();
    stick.SetKeyDirection({-1, 0});
    inputs.Tick();
    // While disabled, Tick leaves Move at its last value instead of clearing it, although the
    // stick now points left.
    EXPECT_EQ(inputs.Move, (Vector2{0, 0.5f}));
    inputs.JumpInput();
    inputs.JumpInput();
    EXPECT_TRUE(inputs.FirstJump && inputs.SecondJump) << "presses are still taken while disabled";
    inputs.Enable();
    // The stick is still held at -1, so the first tick after enabling picks it up: -1 times 2
    // gives -2.
    inputs.Tick();
    EXPECT_EQ(inputs.Move, (Vector2{-2, 0}));
}

// The countdown before a timed interstitial, with the ads SDK stand-in under the test's control.
class HudCountdownTest : public HudTest {
protected:
    // Owned by the mediation object, which SetUp hands over to AdsMediation. The pointer is taken
    // before that move, because the local unique_ptr is empty afterwards, and it must not be used
    // once TearDown has reset the instance.
    services_testing::FakeAdsManager* manager = nullptr;
    void SetUp() override {
        PlayerContentTest::SetUp();
        auto mediation = std::make_unique<services_testing::FakeAdsMediation>();
        manager = mediation->manager.get();
        manager->interstitialReady = false;
        AdsMediation::SetInstance(std::move(mediation));
        ASSERT_TRUE(engine->LoadSceneNow("Start"));
        Step(3);
        OpenPlay();
        Step(3);
    }
    void TearDown() override {
        HudTest::TearDown();
        AdsMediation::Reset();
    }
};

TEST_F(HudCountdownTest, CountsThreeTwoOneThenCallsTheTimerPlacementWithOrWithoutAnAd) {
    game::Ads* ads = game::Ads::Singleton();
    ASSERT_NE(ads, nullptr);
    GameObject& panel = *hud->InterstitialTextParent();
    Text& digit = *hud->InterstitialText();
    for (bool ready : {false, true}) {
        manager->interstitialReady = ready;
        const std::size_t shows = manager->interstitialShows.size();
        hud->OnInterstitial();
        EXPECT_EQ(panel.activeSelf(), ready) << "the panel shows only with an ad ready";
        EXPECT_EQ(digit.text, "3");
        // The extra 0.02 s moves each reading just past the change of digit. The later waits of
        // one second keep that margin, so the digits are read at 1.02 s and 2.02 s and the end at
        // 3.02 s.
        RunFor(1.02f);
        EXPECT_EQ(digit.text, "2");
        RunFor(1.0f);
        EXPECT_EQ(digit.text, "1");
        EXPECT_EQ(manager->interstitialShows.size(), shows);
        RunFor(1.0f);
        EXPECT_FALSE(panel.activeSelf());
        // The timer placement: it shows the ad when one is ready, and otherwise resets the timer.
        EXPECT_EQ(manager->interstitialShows.size(), shows + (ready ? 1 : 0)) << ready;
        if (!ready) {
            EXPECT_NEAR(ads->InterstitialDelayCounter(), ads->InterstitialDelay - 20, 0.1f);
        }
    }
}

} // namespace player_testing
