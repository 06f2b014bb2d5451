// The character controller walking a small level: floor, wall, step, ledge and ramps.
#include "PhysicsFixture.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

#include <cmath>
#include <functional>

using namespace physics_test;

namespace {

constexpr float kDt = 0.02f;
constexpr float kSkin = 0.02f; // the fixture's skin width: the capsule floats this far above the ground

class CharacterControllerTest : public PhysicsFixture {
public:
    CharacterController* cc = nullptr;
    float vy = 0;
    bool wasAirborne = false;

    void Floor(float top = 0) { Box("Floor", {0, top - 0.5f, 0}, {40, 1, 40}, "Ground"); }
    // A ramp rising toward +z from z = 2 at `degrees`, its surface through (0, 0, 2).
    void Ramp(float degrees) {
        float a = degrees * Mathf::Deg2Rad;
        // A 20 m long, 1 m thick slab turned about x, its top face's lower edge at (0, 0, 2).
        Vector3 c{0, 10 * std::sin(a) - 0.5f * std::cos(a), 2 + 10 * std::cos(a) + 0.5f * std::sin(a)};
        Box("Ramp", c, {4, 1, 20}, "Ground", false, {-degrees, 0, 0});
    }

    // Frames of walking at `velocity` (horizontal) with the avatar's gravity rule: -2 on the ground,
    // otherwise falling at 15 m/s².
    void Walk(Vector3 velocity, float seconds) {
        int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) {
            engine().Step(kDt);
            vy = cc->isGrounded() ? -2.0f : vy - 15.0f * kDt;
            cc->Move({velocity.x * kDt, vy * kDt, velocity.z * kDt});
            wasAirborne = wasAirborne || !cc->isGrounded();
        }
    }
    Vector3 Feet() const { return cc->transform().position(); }
};

} // namespace

TEST_F(CharacterControllerTest, WalksTheLevel) {
    struct Case {
        const char* what;
        std::function<void(CharacterControllerTest&)> level;
        Vector3 start;
        Vector3 velocity;
        float seconds;
        Vector3 end;
        float tolerance;
        bool airborneOnTheWay;
    };
    const float wallStop = 2.5f - 0.5f - kSkin;
    // On a slope the capsule's lower sphere keeps radius + skin from the surface.
    auto onRamp = [](float degrees, float z) {
        float a = degrees * Mathf::Deg2Rad;
        return (z - 2) * std::tan(a) + (0.5f + kSkin) / std::cos(a) - 0.5f;
    };
    // Against the 60 degree ramp, standing on the floor: its centre 0.52 from the ramp's plane.
    const float heldAt = 2 + (0.5f * (0.5f + kSkin) - (0.5f + kSkin)) / std::sin(60 * Mathf::Deg2Rad);
    const Case cases[] = {
        {"walks along a floor", [](auto& t) { t.Floor(); }, {0, 0, 0}, {0, 0, 2}, 1, {0, kSkin, 2}, 0.01f, false},
        {"stops at a wall", [](auto& t) { t.Floor(); t.Box("Wall", {0, 1.5f, 3}, {10, 3, 1}); },
         {0, 0, 0}, {0, 0, 3}, 2, {0, kSkin, wallStop}, 0.01f, false},
        {"slides along a wall", [](auto& t) { t.Floor(); t.Box("Wall", {0, 1.5f, 3}, {10, 3, 1}); },
         {0, 0, 0}, {2, 0, 2}, 2, {4, kSkin, wallStop}, 0.05f, false},
        {"climbs a step lower than the step offset",
         [](auto& t) { t.Floor(); t.Box("Step", {0, 0.1f, 4}, {4, 0.2f, 4}); },
         {0, 0, 0}, {0, 0, 2}, 2, {0, 0.2f + kSkin, 4}, 0.02f, false},
        {"stops at a step higher than the step offset",
         [](auto& t) { t.Floor(); t.Box("Step", {0, 0.25f, 4}, {4, 0.5f, 4}); },
         {0, 0, 0}, {0, 0, 2}, 2, {0, kSkin, 2 - 0.5f - kSkin}, 0.01f, false},
        {"falls off an edge and lands",
         [](auto& t) { t.Floor(); t.Box("Ledge", {0, 0.5f, -2}, {4, 1, 6}); },
         {0, 1, 0}, {0, 0, 2}, 2, {0, kSkin, 4}, 0.02f, true},
        {"walks up a 30 degree ramp", [](auto& t) { t.Floor(); t.Ramp(30); },
         {0, 0, 0}, {0, 0, 2}, 2, {0, onRamp(30, 4), 4}, 0.1f, false},
        {"is held by a 60 degree ramp", [](auto& t) { t.Floor(); t.Ramp(60); },
         {0, 0, 0}, {0, 0, 2}, 2, {0, kSkin, heldAt}, 0.02f, false},
    };
    for (const Case& c : cases) {
        NewEngine();
        c.level(*this);
        cc = Capsule("Player", c.start);
        vy = 0;
        wasAirborne = false;
        Walk({}, 0.2f); // settle
        wasAirborne = false;
        Walk(c.velocity, c.seconds);
        Vector3 feet = Feet();
        EXPECT_NEAR(feet.x, c.end.x, c.tolerance) << c.what;
        EXPECT_NEAR(feet.y, c.end.y, c.tolerance) << c.what;
        EXPECT_NEAR(feet.z, c.end.z, c.tolerance) << c.what;
        EXPECT_TRUE(cc->isGrounded()) << c.what;
        EXPECT_EQ(wasAirborne, c.airborneOnTheWay) << c.what;
    }
}

TEST_F(CharacterControllerTest, VelocityIsTheLastMoveOverItsFrameTime) {
    Floor();
    cc = Capsule("Player", {0, 0, 0});
    Walk({}, 0.2f);
    Walk({0, 0, 2}, 0.2f);
    EXPECT_NEAR(cc->velocity().z, 2.0f, 1e-3f);
    EXPECT_NEAR(cc->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(cc->velocity().y, 0.0f, 1e-2f) << "standing on the floor";

    // A frame with no time: the move happens, the velocity stays.
    engine().Step(0);
    ASSERT_EQ(Time::deltaTime(), 0.0f);
    cc->Move({0, 0, 0.5f});
    EXPECT_NEAR(cc->velocity().z, 2.0f, 1e-3f);
    EXPECT_FALSE(std::isnan(cc->velocity().x));

    // Blocked moves are real displacements of zero.
    Box("Wall", {0, 1.5f, Feet().z + 0.5f + kSkin + 0.5f}, {4, 3, 1});
    engine().Step(kDt);
    cc->Move({0, -0.04f, 0.04f});
    EXPECT_NEAR(cc->velocity().z, 0.0f, 0.06f) << "at most the sweep's 1 mm tolerance";
}

TEST_F(CharacterControllerTest, TeleportingTheTransformMovesIt) {
    Floor();
    Box("Raised", {20, 0.5f, 0}, {4, 1, 4});
    cc = Capsule("Player", {0, 0, 0});
    Walk({}, 0.1f);
    cc->transform().SetPosition({20, 1 + kSkin, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, cc) << "queries see it where it was put";
    Walk({0, 0, 1}, 0.5f);
    EXPECT_NEAR(Feet().y, 1 + kSkin, 0.01f);
    EXPECT_NEAR(Feet().z, 0.5f, 0.01f);
    EXPECT_TRUE(cc->isGrounded());

    // Put inside a box, it is pushed out.
    cc->transform().SetPosition({20, 0.5f, 0});
    cc->Move({0, -0.01f, 0});
    EXPECT_NEAR(Feet().y, 1 + kSkin, 0.01f);
}
