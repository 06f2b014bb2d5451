// The garden tools in the game scene: the world touch they share, and the shovel's toggle on the HUD.
#include "tests/game/player/PlayerFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/OutlineEffect.h"
#include "game/entry/GameEntryPoint.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerUIController.h"
#include "game/player/TouchControls.h"

namespace player_testing {
namespace {

using game::PlayerBehaviour;

class GardenToolsTest : public PlayerContentTest {
protected:
    PlayerBehaviour* player = nullptr;

    void SetUp() override {
        PlayerContentTest::SetUp();
        // The game after its first play-through: the tutorial hides the shovel until its end.
        engine::Preferences::SetInt("Tutorial", 1);
        ASSERT_TRUE(engine->LoadSceneNow("Play"));
        auto* entry = engine->scene().FindObjectOfType<game::GameEntryPoint>();
        ASSERT_NE(entry, nullptr);
        player = entry->GetPlayerBehaviour();
        ASSERT_NE(player, nullptr);
        Step();
    }
    game::PlayerUIController& Hud() const { return *player->GetPlayerUIController(); }
    void Tap(int finger, Vector2 at) {
        Touch(finger, at, TouchPhase::Began);
        Step();
        Touch(finger, at, TouchPhase::Ended);
        Step();
    }
};

} // namespace

// Only a finger that goes down on the look pad touches the world; one that began on another HUD control
// never does, even when it slides onto the pad.
TEST_F(GardenToolsTest, OnlyATouchThatBeganOnTheLookPadTouchesTheWorld) {
    const game::WayfarerInputs& inputs = player->Inputs();
    const Vector2 pad{900, 400};
    Touch(0, pad, TouchPhase::Began);
    Step();
    EXPECT_TRUE(inputs.WorldTouchBegan());
    EXPECT_TRUE(inputs.WorldTouchHeld());
    EXPECT_EQ(inputs.WorldTouchPosition(), pad);
    Touch(0, pad + Vector2{30, 0}, TouchPhase::Moved);
    Step();
    EXPECT_FALSE(inputs.WorldTouchBegan()) << "once, on the frame it went down";
    EXPECT_TRUE(inputs.WorldTouchHeld());
    EXPECT_EQ(inputs.WorldTouchPosition(), (pad + Vector2{30, 0}));
    Touch(0, pad + Vector2{30, 0}, TouchPhase::Ended);
    Step();
    EXPECT_FALSE(inputs.WorldTouchHeld());

    // The jump button and the stick are HUD controls: the world behind them is not touched.
    const GameObject* controls[] = {&Hud().JumpButton()->gameObject(),
                                    &player->Inputs().MovementJoystick()->gameObject()};
    for (const GameObject* control : controls) {
        const Vector2 at = CentreOf(*control);
        Touch(1, at, TouchPhase::Began);
        Step();
        EXPECT_FALSE(inputs.WorldTouchBegan()) << control->name();
        Touch(1, pad, TouchPhase::Moved);
        Step();
        EXPECT_FALSE(inputs.WorldTouchBegan()) << control->name();
        EXPECT_FALSE(inputs.WorldTouchHeld()) << control->name();
        Touch(1, pad, TouchPhase::Ended);
        Step();
    }
}

TEST_F(GardenToolsTest, TheShovelToggleFlipsOnEachClickWithItsHighlight) {
    const game::PlayerShovelUISettings& ui = Hud().PlayerShovelUISettings();
    ASSERT_NE(ui.ShovelSelectButton.Get(), nullptr);
    const Vector2 button = CentreOf(ui.ShovelSelectButton->gameObject());
    EXPECT_FALSE(player->GetPlayerShovel().IsActive());
    EXPECT_FALSE(ui.ShovelSelectImage->enabled()) << "authored off";

    Tap(0, button);
    EXPECT_TRUE(player->GetPlayerShovel().IsActive());
    EXPECT_TRUE(ui.ShovelSelectImage->enabled());
    EXPECT_TRUE(ui.ShovelSelectImageOutline->enabled());
    EXPECT_FALSE(player->Inputs().WorldTouchHeld()) << "the button is not the world";

    Tap(0, button);
    EXPECT_FALSE(player->GetPlayerShovel().IsActive());
    EXPECT_FALSE(ui.ShovelSelectImage->enabled());
    EXPECT_FALSE(ui.ShovelSelectImageOutline->enabled());
}

} // namespace player_testing
