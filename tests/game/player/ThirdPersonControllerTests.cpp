// The movement controller on a flat floor: speed, heading, jump and gravity, camera angles.
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/content/ProjectSettings.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/frame/UpdateSystem.h"
#include "game/player/ThirdPersonController.h"
#include "game/player/WayfarerInputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace engine;
using namespace game;

namespace {

// 90 frames a second against a fixed step of 0.02 s: a frame is shorter than a fixed step, so not
// every frame can bring a FixedTick.
constexpr float kFrame = 1.0f / 90;

// Ticks the controller from the game's update loop, as the player does.
struct ControllerTicks : IUpdatable {
    // Not owned and not checked for null, so Build sets it before the loop gets hold of this
    // object.
    ThirdPersonController* controller = nullptr;
    void Tick() override { controller->Tick(); }
    void FixedTick() override { controller->FixedTick(); }
    void LateTick() override { controller->LateTick(); }
};

class ThirdPersonControllerTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> eng;
    // SetUp fills in only the state names, the jump state's 0.4 s and the ground layers. The
    // speeds, jump height, gravity and pitch limits asserted below are the struct's defaults, so
    // changing a default changes the expected numbers.
    PlayerMovementSettings settings;
    InputsSettings inputSettings;
    GameObject* avatar = nullptr;
    Transform* cameraTarget = nullptr;
    Transform* camera = nullptr;
    Animator* animator = nullptr;
    std::unique_ptr<AnimationsController> animations;
    std::unique_ptr<WayfarerInputs> inputs;
    std::unique_ptr<ThirdPersonController> controller;
    ControllerTicks ticks;

    // The layer names must be set before the NameToLayer lookups. The controller is still null
    // when this returns; a test calls Build to get one.
    void SetUp() override {
        LayerMask::SetLayers({"Default", "Ground", "Player"});
        eng = std::make_unique<Engine>();
        settings.IsMoveStateData.StateName = "Speed";
        settings.FirstJumpStateData = {"Jump", 0.4f};
        settings.GroundedStateData.StateName = "Grounded";
        settings.GroundLayers.mask = 1 << LayerMask::NameToLayer("Ground");

        GameObject* floor = eng->scene().CreateGameObject("Floor");
        floor->SetLayer(LayerMask::NameToLayer("Ground"));
        // The box is 1 m high and centred at -0.5, which puts its top face at y = 0.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});

        GameObject* cam = eng->scene().CreateGameObject("Camera");
        cam->AddComponent<Camera>();
        camera = &cam->transform();

        avatar = eng->scene().CreateGameObject("Avatar");
        avatar->SetLayer(LayerMask::NameToLayer("Player"));
        auto* cc = avatar->AddComponent<CharacterController>();
        // Centre 0.9 with height 1.8 makes the capsule run from 0 to 1.8 above the avatar's
        // origin, so the avatar's position is the position of its feet.
        cc->SetCenter({0, 0.9f, 0});
        cc->SetRadius(0.35f);
        cc->SetHeight(1.8f);
        animator = eng->scene().CreateGameObject("Model", &avatar->transform())->AddComponent<Animator>();
        cameraTarget = &eng->scene().CreateGameObject("CameraTarget", &avatar->transform())->transform();
        cameraTarget->SetLocalPosition({0, 1.5f, 0});
    }
    void TearDown() override {
        // The controller holds pointers to objects of the engine's scene, so it goes first. The
        // layer names are static and outlive the engine, hence the reset for whichever test runs
        // next.
        controller.reset();
        eng.reset();
        LayerMask::SetLayers({"Default"});
    }

    // Makes the animations and inputs first, as the controller takes raw pointers to both. The
    // inputs get no HUD and are not ticked by this loop, so a Move or Look written by a test holds
    // until the test changes it.
    void Build() {
        animations = std::make_unique<AnimationsController>(animator);
        inputs = std::make_unique<WayfarerInputs>(inputSettings, nullptr, nullptr);
        controller = std::make_unique<ThirdPersonController>(
            settings, avatar->GetComponent<CharacterController>(), inputs.get(), animations.get(),
            &avatar->transform(), cameraTarget);
        ticks.controller = controller.get();
        eng->scene().CreateGameObject("Loop")->AddComponent<UpdateSystem>()->AddUpdatable(&ticks);
    }
    void Run(float seconds) {
        // Rounded rather than truncated: 0.6 s is 54 frames, but the float quotient may fall just
        // below 54 and lose one.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            eng->Step(kFrame);
    }
    Vector3 Feet() const { return avatar->transform().position(); }
};

} // namespace

TEST(ThirdPersonControllerAngles, ClampAngleWrapsOnceThenLimits) {
    // lowest() is the most negative float; min() would be the smallest positive one and would
    // clamp negative angles.
    constexpr float lo = std::numeric_limits<float>::lowest(), hi = std::numeric_limits<float>::max();
    struct Case {
        float angle, min, max, expected;
    } cases[] = {
        {-361, lo, hi, -1}, {725, lo, hi, 365},  {-725, lo, hi, -365}, {360, lo, hi, 360},
        {80, -30, 70, 70},  {-45, -30, 70, -30}, {20, -30, 70, 20},    {-370, -30, 70, -10},
    };
    // One turn at most is added or taken off, and only beyond 360 either way: 725 becomes 365, not
    // 5, and 360 stays. The limits come after the wrap, so -370 becomes -10 and passes the -30
    // limit.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ThirdPersonController::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST(ThirdPersonControllerAngles, SmoothingTurnsTheShorterWayAndStopsOnTheTarget) {
    struct Case {
        // An exact half turn goes the positive way, both for 0 to 180 and for 90 to -90.
        float current, target;
        float direction; // sign of the first step
    } cases[] = {{0, 180, +1}, {0, 181, -1}, {350, 10, +1}, {10, 350, -1}, {90, -90, +1}};
    for (const Case& c : cases) {
        float velocity = 0;
        const float next = ThirdPersonController::SmoothAngle(c.current, c.target, velocity, 0.12f, kFrame);
        EXPECT_GT((next - c.current) * c.direction, 0) << c.current << " -> " << c.target;
    }
    // A long step comes close to the target the shorter way round without passing it.
    float velocity = 0;
    // 181 is reached as -179: the result continues from the current angle and is not wrapped into
    // 0 to 360.
    EXPECT_NEAR(ThirdPersonController::SmoothAngle(0, 181, velocity, 0.12f, 10), -179, 0.05f);
    // The velocity is carried from call to call by reference, so a new motion has to start from 0.
    velocity = 0;
    float heading = 0;
    for (int i = 0; i < 200; ++i)
        heading = ThirdPersonController::SmoothAngle(heading, 90, velocity, 0.12f, kFrame);
    EXPECT_NEAR(heading, 90, 1e-3);
}

TEST_F(ThirdPersonControllerTest, SpeedApproachesItsTargetWithRoundingAndSnapsWithinATenth) {
    Build();
    inputs->Move = {0, 1};
    Run(kFrame);
    // From rest: 2.0 x (1/90 s x 10) = 0.2222..., rounded to three decimals.
    EXPECT_FLOAT_EQ(controller->Speed(), 0.222f);
    // At a ninth of the gap per frame, the 2.0 falls below 0.1 after about 26 frames; 180 leave
    // plenty of room.
    Run(2);
    EXPECT_EQ(controller->Speed(), 2.0f) << "within 0.1 of the target the speed is the target exactly";
    EXPECT_EQ(animator->GetFloat("Speed"), 2.0f);
    EXPECT_TRUE(animator->GetBool("Grounded"));

    inputs->Sprint = true;
    Run(2);
    EXPECT_EQ(controller->Speed(), 5.335f);

    // Sprint with no stick: the target is 0. The avatar coasts on in its last direction meanwhile.
    inputs->Move = {};
    const Vector3 before = Feet();
    Run(kFrame);
    // One frame takes off about a ninth: 5.335 x 8/9 is about 4.742.
    const float first = controller->Speed();
    EXPECT_LT(first, 5.335f);
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, std::rint(first * 1000) / 1000) << "three decimals";
    Run(2);
    EXPECT_EQ(controller->Speed(), 0.0f);
    EXPECT_GT(Feet().z, before.z + 0.1f) << "it coasted forward";
    EXPECT_NEAR(Feet().x, 0, 1e-3);
}

TEST_F(ThirdPersonControllerTest, HeadingComesFromTheStickAndTheCameraYaw) {
    Build();
    struct Case {
        float cameraYaw;
        Vector2 move;
        float heading;
    } cases[] = {
        {0, {0, 1}, 0},    {90, {0, 1}, 90},   {0, {1, 0}, 90},
        {0, {-1, 0}, -90}, {30, {0, -1}, 210}, {-45, {1, 1}, 0},
    };
    // The cases share one avatar, so each starts from the heading and speed the last one left. The
    // camera's pitch of 20 must not affect the result.
    for (const Case& c : cases) {
        camera->SetEulerAngles({20, c.cameraYaw, 0});
        inputs->Move = c.move;
        Run(1.5f);
        // Compared as an angle difference, so 210 and -150 count as the same heading. The stick's
        // angle adds to the yaw: back is 180, plus 30 gives 210.
        EXPECT_NEAR(Mathf::DeltaAngle(controller->TargetRotation(), c.heading), 0, 1e-3) << c.cameraYaw;
        const float turned = Mathf::DeltaAngle(avatar->transform().eulerAngles().y, c.heading);
        EXPECT_NEAR(turned, 0, 0.5f) << "the avatar faces its heading";
        const Vector3 v = avatar->GetComponent<CharacterController>()->velocity();
        const float expected = c.heading * Mathf::Deg2Rad;
        // The speed is 2 in each case, also for the diagonal {1, 1}, whose length is above 1.
        EXPECT_NEAR(v.x, 2 * std::sin(expected), 0.05f) << c.cameraYaw;
        EXPECT_NEAR(v.z, 2 * std::cos(expected), 0.05f) << c.cameraYaw;
    }
}

TEST_F(ThirdPersonControllerTest, JumpAndGravityStepByStepOnTheGround) {
    Build();
    const float step = Time::fixedDeltaTime();
    ASSERT_FLOAT_EQ(step, 0.02f);
    // FixedTick is called directly, without an engine step, so Grounded keeps its starting value
    // throughout. Gravity takes 0.3 off per step of 0.02 s.
    controller->FixedTick();
    EXPECT_FLOAT_EQ(controller->VerticalVelocity(), -0.3f) << "0 is not reset; gravity pulls";
    controller->FixedTick();
    EXPECT_FLOAT_EQ(controller->VerticalVelocity(), -2.3f) << "reset to -2, then gravity";

    // A press within the jump timeout after construction is dropped.
    inputs->JumpInput();
    controller->FixedTick();
    EXPECT_FALSE(inputs->FirstJump);
    EXPECT_FLOAT_EQ(controller->VerticalVelocity(), -2.3f);
    while (controller->JumpTimeoutDelta() >= 0)
        controller->FixedTick();

    // One press, one jump: the velocity is the authored height's, and the press is spent at once, so
    // the steps still counted as grounded before the next ground check do not jump again.
    inputs->JumpInput();
    inputs->JumpInput();
    EXPECT_TRUE(inputs->SecondJump);
    controller->FixedTick();
    // 6.0 is the square root of 2 x 15 x 1.2, for a gravity of 15 and a height of 1.2 m; the same
    // step already subtracts its 0.3.
    EXPECT_FLOAT_EQ(controller->VerticalVelocity(), 6.0f - 0.3f);
    EXPECT_FALSE(inputs->FirstJump);
    EXPECT_FALSE(inputs->SecondJump);
    EXPECT_TRUE(animator->GetBool("Jump"));
    controller->FixedTick();
    EXPECT_FLOAT_EQ(controller->VerticalVelocity(), 5.4f);
}

TEST_F(ThirdPersonControllerTest, AFallStopsAtTheTerminalSpeed) {
    Build();
    // Set by hand although the avatar stands on the floor. It lasts because FixedTick does not
    // check the ground itself.
    controller->Grounded = false;
    float lowest = 0;
    // 53 / 0.3 is just under 177 steps, so over 200 more run at the limit. The lowest value shows
    // that no step overshoots it, even briefly.
    for (int i = 0; i < 400; ++i) {
        controller->FixedTick();
        lowest = std::min(lowest, controller->VerticalVelocity());
    }
    EXPECT_EQ(lowest, -53.0f);
    EXPECT_EQ(controller->VerticalVelocity(), -53.0f);
}

TEST_F(ThirdPersonControllerTest, AJumpOnFlatGroundRisesToItsHeightAndLands) {
    Build();
    Run(0.6f); // past the jump timeout
    const float floorY = Feet().y;
    inputs->JumpInput();
    float apex = floorY;
    bool leftTheGround = false;
    for (int i = 0; i < 150; ++i) {
        eng->Step(kFrame);
        apex = std::max(apex, Feet().y);
        leftTheGround = leftTheGround || !controller->Grounded;
        // 51 frames are about 0.57 s, while the flight lasts about 0.8 s, so the parameter drops
        // in mid-air and not through landing.
        if (i == 50) {
            EXPECT_FALSE(animator->GetBool("Jump")) << "the jump parameter drops after 0.4 s";
        }
    }
    EXPECT_TRUE(leftTheGround);
    // Velocity falls in steps, 5.7, 5.4 and so on to 0.3; held for 0.02 s each they add up to 1.14
    // m, which the tolerance has to allow for.
    EXPECT_NEAR(apex - floorY, 1.2f, 0.12f);
    EXPECT_TRUE(controller->Grounded);
    EXPECT_NEAR(Feet().y, floorY, 0.02f);
    EXPECT_FALSE(inputs->FirstJump);
}

TEST_F(ThirdPersonControllerTest, LookTurnsTheCameraTargetWithinThePitchLimits) {
    Build();
    inputs->Look = {100, 1000};
    Run(1);
    EXPECT_FLOAT_EQ(controller->CameraTargetPitch(), 70) << "held at the top clamp";
    // Look acts as degrees per second here: 100 for one second. The tolerance covers a few frames
    // of about 1.1 degrees.
    EXPECT_NEAR(controller->CameraTargetYaw(), 100, 4);
    const Vector3 e = cameraTarget->eulerAngles();
    EXPECT_NEAR(e.x, 70, 0.1f);

    // Disabled: nothing moves and the target is levelled; the stored angles come back on Enable.
    inputs->Move = {0, 1};
    controller->Disable();
    EXPECT_NEAR(cameraTarget->eulerAngles().x, 0, 0.1f);
    const Vector3 at = Feet();
    const float yaw = controller->CameraTargetYaw();
    // Look and Move are both still set, so the unchanged yaw and position show that a disabled
    // controller ignores them.
    Run(0.5f);
    EXPECT_EQ(Feet(), at);
    EXPECT_EQ(controller->CameraTargetYaw(), yaw);
    // Cleared so that the frame after Enable adds no turn of its own.
    inputs->Look = {};
    controller->Enable();
    Run(kFrame);
    EXPECT_NEAR(cameraTarget->eulerAngles().x, 70, 0.1f);
    // The stick is still forward. The heading follows the camera object, which nothing here turns,
    // so forward is +z despite the target's yaw of about 100.
    EXPECT_GT(Feet().z, at.z);
}
