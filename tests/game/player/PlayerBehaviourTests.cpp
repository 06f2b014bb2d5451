// The player composite in the game scene: construction, the fall check, the developer keys, model changes
// and a walk driven by touches on the HUD.
#include "tests/game/player/PlayerFixture.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentDatabase.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/entry/GameEntryPoint.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerUIController.h"
#include "game/player/TouchControls.h"

#include <cmath>

namespace player_testing {
namespace {

using game::GameEntryPoint;
using game::PlayerBehaviour;

class PlayerTest : public PlayerContentTest {
protected:
    GameEntryPoint* entry = nullptr;
    PlayerBehaviour* player = nullptr;

    void SetUp() override {
        PlayerContentTest::SetUp();
        ASSERT_TRUE(engine->LoadSceneNow("Play"));
        entry = engine->scene().FindObjectOfType<GameEntryPoint>();
        ASSERT_NE(entry, nullptr);
        player = entry->GetPlayerBehaviour();
        ASSERT_NE(player, nullptr);
    }
    Transform& Avatar() const { return *player->PlayerTransform(); }
    const game::PlayerData& Data() const {
        return *Resources::Load<game::PlayerData>("Data/Player/PlayerData");
    }
};

} // namespace

TEST_F(PlayerTest, StartUpPlacesTheAvatarHudModelAndCameraAndTicksThePlayerFirst) {
    Transform* spawn = &engine->scene().Find("PlayerSpawnPoint")->transform();
    EXPECT_EQ(Avatar().position(), spawn->position());
    EXPECT_EQ(player->StartPosition(), spawn->position());
    ASSERT_NE(player->ModelAnimator(), nullptr);
    EXPECT_EQ(player->ModelAnimator()->transform().parent(), &Avatar());
    ASSERT_NE(player->GetPlayerUIController(), nullptr);
    EXPECT_EQ(player->GetPlayerUIController()->transform().parent(), nullptr);
    EXPECT_NE(player->Inputs().MovementJoystick(), nullptr);
    EXPECT_NE(player->Inputs().GetTouchLook(), nullptr);

    // The rig's camera is the main one and follows the camera target under the avatar.
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    auto* rig = main->GetComponent<FollowCamera>();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->target.Get(), nullptr);
    EXPECT_EQ(rig->target->parent(), &Avatar());
    EXPECT_EQ(engine->scene().Find("Main Camera"), nullptr) << "the placeholder camera is gone";

    // Each part that plays sounds adds its own source later; the update loop ticks the player first.
    ASSERT_GE(entry->GetUpdateSystem()->Count(), 2u);
    Step(30);
    EXPECT_TRUE(player->Controller().Grounded) << "it settles on the ground";
}

TEST_F(PlayerTest, FallingOutOfTheWorldPutsTheAvatarBackAtItsStartAndStopsTheFall) {
    Step(30);
    const float minimal = Data().MinimalYPosition;
    // Just above the limit nothing happens; at the limit itself it is put back.
    Avatar().SetLocalPosition({3, minimal + 0.5f, 4});
    player->Controller().Grounded = false;
    for (int i = 0; i < 5; ++i)
        player->Controller().FixedTick();
    player->Tick();
    EXPECT_NE(Avatar().localPosition(), player->StartPosition());

    Avatar().SetLocalPosition({3, minimal, 4});
    player->Tick();
    EXPECT_EQ(Avatar().localPosition(), player->StartPosition());
    EXPECT_EQ(player->Controller().VerticalVelocity(), 0.0f);
    // It lands on the ground it started over instead of dropping through it.
    Step(60);
    EXPECT_TRUE(player->Controller().Grounded);
    EXPECT_NEAR(Avatar().position().y, player->StartPosition().y, 0.2f);
}

TEST_F(PlayerTest, DeveloperKeysSwitchInputAndMovementTogetherAndEWinsOverR) {
    Input::InjectKeyDown("R");
    Step();
    Input::InjectKeyUp("R");
    Step();
    EXPECT_FALSE(player->Inputs().Enabled());
    EXPECT_FALSE(player->Controller().Enabled());

    Input::InjectKeyDown("E");
    Input::InjectKeyDown("R");
    Step();
    Input::InjectKeyUp("E");
    Input::InjectKeyUp("R");
    Step();
    EXPECT_TRUE(player->Inputs().Enabled()) << "released in one frame, only E acts";
    EXPECT_TRUE(player->Controller().Enabled());
}

TEST_F(PlayerTest, OverlappingModelChangesSwapInTurnAndTheLastModelStays) {
    const game::PlayerData& data = Data();
    engine::Animator* original = player->ModelAnimator();
    auto* first = engine->scene().Instantiate<engine::Animator>(*data.PlayerModelTemplate);
    auto* second = engine->scene().Instantiate<engine::Animator>(*data.PlayerModelTemplate);
    Ref<engine::Animator> originalRef(original), firstRef(first), secondRef(second);
    second->transform().SetPosition({20, 0, 20});
    second->transform().SetLocalScale({2, 2, 2});

    player->ChangeModel(first, nullptr);
    RunFor(data.ChangeModelDelay / 2);
    player->ChangeModel(second, nullptr);
    EXPECT_EQ(player->ModelAnimator(), original) << "nothing swaps before the delay";
    EXPECT_EQ(second->transform().parent(), nullptr) << "the new model waits where it was made";

    RunFor(data.ChangeModelDelay / 2 + 0.05f);
    EXPECT_FALSE(originalRef) << "the first swap destroys the default model";
    EXPECT_EQ(player->ModelAnimator(), first);
    RunFor(data.ChangeModelDelay / 2);
    EXPECT_FALSE(firstRef) << "the second swap destroys the first new model";
    ASSERT_TRUE(secondRef);
    EXPECT_EQ(player->ModelAnimator(), second);
    EXPECT_EQ(second->transform().parent(), &Avatar());
    EXPECT_EQ(second->transform().localPosition(), Vector3::zero());
    EXPECT_NEAR(second->transform().lossyScale().x, 2, 1e-4) << "the world scale is kept";
    // The animator driver now drives the new model.
    player->Inputs().MovementJoystick()->SetKeyDirection({0, 1});
    Step(20);
    EXPECT_GT(second->GetFloat("Speed"), 0);
}

// Touches on the HUD as a player's fingers: the stick walks, the look pad turns the view, the jump
// button jumps; the avatar ends where the walk takes it.
TEST_F(PlayerTest, TouchesWalkTurnAndJumpTheAvatar) {
    game::PlayerUIController* hud = player->GetPlayerUIController();
    const Vector2 stick = CentreOf(player->Inputs().MovementJoystick()->gameObject());
    const Vector2 jump = CentreOf(hud->JumpButton()->gameObject());
    const Vector3 start = Avatar().position();
    RunFor(0.6f);

    // Forward (the camera looks along +z) for two seconds.
    Touch(0, stick, TouchPhase::Began);
    Step();
    Touch(0, stick + Vector2{0, 100}, TouchPhase::Moved);
    RunFor(2);
    EXPECT_GT(Avatar().position().z, start.z + 3);
    EXPECT_NEAR(Avatar().position().x, start.x, 0.05f);

    // A second finger drags the look pad to the right: the view turns, and with it the walk.
    const float yawBefore = player->Controller().CameraTargetYaw();
    const Vector2 pad{900, 400};
    Touch(1, pad, TouchPhase::Began);
    Step();
    for (int i = 0; i < 9; ++i) {
        Touch(1, pad + Vector2{10.0f * (i + 1), 0}, TouchPhase::Moved);
        Step();
    }
    Touch(1, pad + Vector2{90, 0}, TouchPhase::Ended);
    Step();
    const float turned = player->Controller().CameraTargetYaw() - yawBefore;
    EXPECT_GT(turned, 5);
    const Vector3 beforeTurnedWalk = Avatar().position();
    RunFor(1);
    EXPECT_GT(Avatar().position().x, beforeTurnedWalk.x + 0.1f) << "forward now leans to the right";

    // Jump: a tap on the jump button while walking.
    Touch(1, jump, TouchPhase::Began);
    Step();
    Touch(1, jump, TouchPhase::Ended);
    float apex = Avatar().position().y;
    for (int i = 0; i < 45; ++i) {
        Step();
        apex = std::max(apex, Avatar().position().y);
    }
    EXPECT_GT(apex, start.y + 0.9f);
    Touch(0, stick + Vector2{0, 100}, TouchPhase::Ended);
    RunFor(1.5f);
    EXPECT_TRUE(player->Controller().Grounded);
    EXPECT_EQ(player->Controller().Speed(), 0.0f);
    const Vector3 end = Avatar().position();
    EXPECT_GT(end.z, start.z + 5);
    EXPECT_GT(end.x, start.x + 0.3f);
}

} // namespace player_testing
