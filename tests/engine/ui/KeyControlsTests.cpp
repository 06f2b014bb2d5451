// Keys working the on-screen controls through the engine's input, whoever sent them.
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyControls.h"
#include "engine/ui/KeyShortcut.h"

namespace ui_test {
namespace {

class KeyControlsTest : public UiFixture {
protected:
    Joystick* stick = nullptr;
    Button* button = nullptr;
    KeyShortcut* shortcut = nullptr;
    int clicks = 0;

    void SetUp() override {
        UiFixture::SetUp();
        Input::Reset();
        stick = Target("Stick", {0, 0, 200, 200})->gameObject().AddComponent<Joystick>();
        stick->radius = 50;
        GameObject& jump = Target("Jump", {1000, 0, 200, 200})->gameObject();
        button = jump.AddComponent<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
        shortcut = jump.AddComponent<KeyShortcut>();
        shortcut->key = "Space";
        // The key is read when the control is enabled.
        jump.SetActive(false);
        jump.SetActive(true);
        Step();
    }
    void TearDown() override {
        Input::Reset();
        UiFixture::TearDown();
    }
    static void Keys(std::initializer_list<const char*> down, std::initializer_list<const char*> up = {}) {
        for (const char* k : down) Input::InjectKeyDown(k);
        for (const char* k : up) Input::InjectKeyUp(k);
    }
};

} // namespace

TEST_F(KeyControlsTest, WalkingKeysSteerTheStickUntilLetGoAndAFingerWins) {
    const float d = 0.70710678f;
    struct Case {
        std::initializer_list<const char*> down, up;
        Vector2 direction;
    } cases[] = {
        {{"W"}, {}, {0, 1}},
        {{"D"}, {}, {d, d}},
        {{"A"}, {}, {0, 1}},          // left and right cancel
        {{}, {"W", "D"}, {-1, 0}},
        {{"DownArrow"}, {}, {-d, -d}}, // the arrows are walking keys too
        {{}, {"A", "DownArrow"}, {0, 0}},
    };
    for (const Case& c : cases) {
        Keys(c.down, c.up);
        Step();
        EXPECT_NEAR(stick->Direction().x, c.direction.x, 1e-5f);
        EXPECT_NEAR(stick->Direction().y, c.direction.y, 1e-5f);
    }
    // A finger on the stick holds it against the keys.
    Touch(0, {100, 75}, TouchPhase::Began);
    Keys({"W"});
    Step();
    EXPECT_NEAR(stick->Direction().y, -0.5f, 1e-5f);
    Touch(0, {100, 75}, TouchPhase::Ended);
    Step();
    Step();
    EXPECT_EQ(stick->Direction(), (Vector2{0, 1})) << "the key steers again once the finger lifts";
}

TEST_F(KeyControlsTest, AShortcutPressesOnItsKeyAndClicksOnRelease) {
    Keys({"Space"});
    Step();
    EXPECT_TRUE(shortcut->IsHeld());
    EXPECT_EQ(clicks, 0) << "a button clicks when it is let go";
    Keys({}, {"Space"});
    Step();
    EXPECT_FALSE(shortcut->IsHeld());
    EXPECT_EQ(clicks, 1);

    // Down and up before one frame, as a quick tap on the keyboard: pressed for a frame, one click.
    Keys({"Space"}, {"Space"});
    Step();
    EXPECT_TRUE(shortcut->IsHeld());
    Step();
    Step();
    EXPECT_EQ(clicks, 2);

    // Switched off while its key is held, the control lets go and the release clicks nothing; back on,
    // the held key does not press it: the next press does.
    Keys({"Space"});
    Step();
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    Keys({}, {"Space"});
    Step();
    EXPECT_EQ(clicks, 2);
    Keys({"Space"}, {"Space"});
    Step();
    Step();
    EXPECT_EQ(clicks, 3);

    // Other keys leave it alone; a control whose key is unknown never presses.
    Keys({"Return", "LeftShift"}, {"Return", "LeftShift"});
    shortcut->key = "NoSuchKey";
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    Keys({"Space"}, {"Space"});
    Step();
    Step();
    Step();
    EXPECT_EQ(clicks, 3);
}

} // namespace ui_test
