/*
 * These tests feed touches to a joystick, a look pad and a slider and read back what the controls
 * report. Touch() supplies the events of a frame and Step() lets the controls process them, so
 * several fingers can act in the same frame. The joystick and pad are shared through the fixture,
 * while the slider is built in its own test. Sequences of cases run on the same control without a
 * reset, so their order is part of the test.
 */
#include "tests/engine/ui/UiFixture.h"

#include <functional>

#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchPad.h"

namespace ui_test {
namespace {

class ControlsTest : public UiFixture {
protected:
    Joystick* stick = nullptr;
    RectTransform* handle = nullptr;
    TouchPad* pad = nullptr;

    // The base SetUp has to run first, because Target and Element build on the fixture it
    // prepares. The closing Step gives the new elements a layout before the first touch arrives.
    void SetUp() override {
        UiFixture::SetUp();
        // A stick in the bottom-left corner (centre 100, 100) and a look pad over the right half.
        Image* base = Target("Stick", {0, 0, 200, 200});
        stick = base->gameObject().AddComponent<Joystick>();
        // A pull of 50 pixels is full deflection, so 25 pixels give a direction of length 0.5.
        stick->radius = 50;
        handle = Element("Handle", &base->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
        stick->handle = handle;
        pad = Target("Look", {640, 0, 640, 720})->gameObject().AddComponent<TouchPad>();
        Step();
    }
};

} // namespace

TEST_F(ControlsTest, TwoTouchesDriveTheJoystickAndTheLookPadAtOnce) {
    struct Frame {
        std::vector<std::tuple<int, Vector2, TouchPhase>> touches;
        Vector2 direction, lookDelta;
        bool padHeld;
    };
    // In the second frame finger 0 is 25 of 50 pixels to the right, hence 0.5. In the third,
    // finger 1 sends nothing: its delta falls to zero but the pad stays held. In the fourth its
    // delta counts from its last place: 905 - 910 = -5 and 300 - 295 = 5.
    const Frame frames[] = {
        {{{0, {100, 100}, TouchPhase::Began}, {1, {900, 300}, TouchPhase::Began}}, {0, 0}, {0, 0}, true},
        {{{0, {125, 100}, TouchPhase::Moved}, {1, {910, 295}, TouchPhase::Moved}}, {0.5f, 0}, {10, -5}, true},
        {{{0, {100, 200}, TouchPhase::Moved}}, {0, 1}, {0, 0}, true},
        {{{0, {100, 200}, TouchPhase::Ended}, {1, {905, 300}, TouchPhase::Moved}}, {0, 0}, {-5, 5}, true},
        {{{1, {905, 300}, TouchPhase::Ended}}, {0, 0}, {0, 0}, false},
    };
    int n = 0;
    for (const Frame& f : frames) {
        // All touches of a frame are handed over before the one Step, so both controls handle
        // their fingers in the same frame.
        for (const auto& [finger, at, phase] : f.touches) Touch(finger, at, phase);
        Step();
        EXPECT_EQ(stick->Direction(), f.direction) << "frame " << n;
        EXPECT_EQ(pad->Delta(), f.lookDelta) << "frame " << n;
        EXPECT_EQ(pad->IsPressed(), f.padHeld) << "frame " << n;
        ++n;
    }
    EXPECT_EQ(handle->anchoredPosition(), Vector2::zero()) << "the handle springs back on release";
}

TEST_F(ControlsTest, TheJoystickPullIsClampedToTheRadiusWithADeadZone) {
    stick->deadZone = 0.2f;
    struct Case {
        Vector2 finger, direction, handleAt;
    };
    // A pull of 5 pixels is 0.1 of the radius, below the dead zone of 0.2, and gives no direction.
    // Past the dead zone the value is not rescaled: 25 pixels still give 0.5. A pull of (60, 80)
    // has length 100 and is shortened to (30, 40), keeping its angle.
    const Case cases[] = {
        {{105, 100}, {0, 0}, {5, 0}},            // inside the dead zone; the handle still follows
        {{100, 75}, {0, -0.5f}, {0, -25}},
        {{130, 140}, {0.6f, 0.8f}, {30, 40}},
        {{160, 180}, {0.6f, 0.8f}, {30, 40}},     // beyond the radius, even outside the stick: captured
        {{-500, 100}, {-1, 0}, {-50, 0}},
    };
    Touch(0, {100, 100}, TouchPhase::Began);
    Step();
    for (const Case& c : cases) {
        Touch(0, c.finger, TouchPhase::Moved);
        Step();
        EXPECT_NEAR(stick->Direction().x, c.direction.x, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(stick->Direction().y, c.direction.y, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(handle->anchoredPosition().x, c.handleAt.x, 1e-4f);
        EXPECT_NEAR(handle->anchoredPosition().y, c.handleAt.y, 1e-4f);
    }
    // A second finger on the held stick does not take it over.
    Touch(1, {150, 100}, TouchPhase::Began);
    Step();
    // Finger 0 is still far to the left, so the direction stays as the last case left it.
    EXPECT_EQ(stick->Direction(), (Vector2{-1, 0}));
    // Deactivating the stick lets it go.
    stick->gameObject().SetActive(false);
    // Read without a Step: the release has to happen on deactivation itself.
    EXPECT_EQ(stick->Direction(), Vector2::zero());
}

TEST_F(ControlsTest, TheSliderNotifiesOnlyRealChanges) {
    // The track runs from x 100 to 300, so with a maximum of 10 each unit is 20 pixels wide.
    Image* track = Target("Slider", {100, 400, 200, 20});
    auto* slider = track->gameObject().AddComponent<Slider>();
    slider->SetMaxValue(10);
    std::vector<float> heard;
    slider->onValueChanged.Subscribe([&heard](float v) { heard.push_back(v); });

    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<float> heard;
        float value;
    };
    // Sends one touch event and runs its frame. The fixed y of 410 is the middle of the track.
    auto drag = [this](int finger, float x, TouchPhase phase) {
        Touch(finger, {x, 410}, phase);
        Step();
    };
    // Each case starts from the value the one before it left. An empty list means the listener
    // must stay silent, even where a setter was called.
    const Case cases[] = {
        {"a new value", [&] { slider->SetValue(3); }, {3}, 3},
        {"the same value", [&] { slider->SetValue(3); }, {}, 3},
        {"clamped to the maximum", [&] { slider->SetValue(12); }, {10}, 10},
        {"clamped to the same maximum", [&] { slider->SetValue(11); }, {}, 10},
        {"without notification", [&] { slider->SetValueWithoutNotify(4); }, {}, 4},
        {"whole numbers keep a whole value", [&] { slider->SetWholeNumbers(true); }, {}, 4},
        {"halves round to even", [&] { slider->SetValue(2.5f); }, {2}, 2},
        {"rounding to the same value", [&] { slider->SetValue(2.4f); }, {}, 2},
        {"a range that moves the value", [&] { slider->SetMaxValue(1); }, {1}, 1},
        {"not a number lands on the minimum", [&] { slider->SetValue(std::nanf("")); }, {0}, 0},
        {"touching the track sets it", [&] {
             // Raising the maximum leaves the value at 0 and so notifies nobody. The touch at 150
             // is 50 / 200 of the track, or 2.5, which rounds to the even 2; 149 in the next case
             // gives 2.45 and also lands on 2.
             slider->SetMaxValue(10);
             drag(0, 150, TouchPhase::Began);
         }, {2}, 2},
        {"a drag that rounds to the same value", [&] { drag(0, 149, TouchPhase::Moved); }, {}, 2},
        {"a drag past the end", [&] { drag(0, 400, TouchPhase::Moved); }, {10}, 10},
        {"lifting the finger", [&] { drag(0, 400, TouchPhase::Ended); }, {}, 10},
        {"not interactable", [&] {
             // The touch at 110 would mean 0.5, rounded to 0, if the slider still listened. The
             // value staying at 10 shows that it was ignored.
             slider->interactable = false;
             drag(0, 110, TouchPhase::Began);
             drag(0, 110, TouchPhase::Ended);
         }, {}, 10},
    };
    for (const Case& c : cases) {
        // Emptied before the action, so the comparison sees the notifications of this case alone.
        heard.clear();
        c.act();
        EXPECT_EQ(heard, c.heard) << c.what;
        EXPECT_EQ(slider->value(), c.value) << c.what;
    }
}

TEST_F(ControlsTest, KeysSteerTheStickUnlessAFingerHoldsIt) {
    stick->SetKeyDirection({1, 1});
    EXPECT_NEAR(stick->Direction().Magnitude(), 1.0f, 1e-5f) << "clamped to length 1";
    // The direction (1, 1) has length 1.414 and is shortened to 1, leaving 0.707 on each axis. The
    // handle goes to 50 times that, about 35.4.
    EXPECT_NEAR(handle->anchoredPosition().x, 50 * 0.70710678f, 1e-3f);
    Touch(0, {100, 75}, TouchPhase::Began);
    Step();
    // Given while finger 0 holds the stick 25 pixels below its centre, so the direction must still
    // be the finger's -0.5.
    stick->SetKeyDirection({-1, 0});
    EXPECT_NEAR(stick->Direction().y, -0.5f, 1e-5f) << "the finger wins";
    Touch(0, {100, 75}, TouchPhase::Ended);
    Step();
    // The keys are let go as well, so neither source pulls on the stick when it is read.
    stick->SetKeyDirection({0, 0});
    EXPECT_EQ(stick->Direction(), Vector2::zero());
}

} // namespace ui_test
