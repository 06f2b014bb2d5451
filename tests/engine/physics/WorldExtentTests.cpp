// Colliders placed outside the world's extent stay out of the collision world (their bounds would corrupt
// Bullet's broadphase) and join it again once they are back inside.
#include "PhysicsFixture.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/WorldExtent.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace physics_test;

namespace {

using WorldExtentTest = PhysicsFixture;

// True only if the first solid collider on the x axis is the expected one; another collider in
// front makes it false. Triggers are ignored because the tests put a zone around the box, and the
// ray would meet that first.
bool RayAlongXHits(Collider* expected) {
    RaycastHit hit;
    bool found = Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore);
    return found && hit.collider == expected;
}

} // namespace

TEST_F(WorldExtentTest, ACollidersPlaceOutsideTheWorldKeepsItOutUntilItComesBack) {
    const float nan = std::nanf("");
    // Each row breaks the box's placement through one property: position, scale, size or centre.
    struct Case {
        const char* what;
        std::function<void(BoxCollider&)> sendAway;
    };
    const Case cases[] = {
        {"x at 1e36",
         [](BoxCollider& b) {
             b.transform().SetPosition({1e36f, 0, 0});
         }},
        {"y at -1e37",
         [](BoxCollider& b) {
             b.transform().SetPosition({0, -1e37f, 0});
         }},
        {"just past the extent",
         [](BoxCollider& b) {
             // One percent past the limit, to test the boundary itself and not just huge numbers.
             b.transform().SetPosition({WorldExtent::kHalfSize * 1.01f, 0, 0});
         }},
        {"a position that is not a number",
         [nan](BoxCollider& b) {
             b.transform().SetPosition({nan, 0, 0});
         }},
        {"scaled past the extent",
         [](BoxCollider& b) {
             b.transform().SetLocalScale({1e36f, 1, 1});
         }},
        {"sized past the extent",
         [](BoxCollider& b) {
             b.SetSize({1, 1e36f, 1});
         }},
        {"centred past the extent",
         [](BoxCollider& b) {
             b.SetCenter({0, 0, 3e5f});
         }},
    };
    for (const Case& c : cases) {
        NewEngine();
        // The ground and the zone stay inside throughout; they show that the stray box does not
        // disturb the other colliders. The ground's top at -4.5 is below the zone's bottom at -2,
        // so they never form a pair.
        BoxCollider* ground = Box("Ground", {0, -5, 0}, {10, 1, 10}, "Ground");
        BoxCollider* box = Box("Box", {0, 0, 0}, {1, 1, 1});
        BoxCollider* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, "Default", /*trigger*/ true);
        // Enough changes that the broadphase tree is rebuilt with the stray one in the world's list.
        for (int i = 0; i < 70; ++i)
            Box("Filler", {30.0f + 2.0f * static_cast<float>(i), 0, 30}, {1, 1, 1});
        engine().Step(0.02f);
        // Establishes that the ray finds the box before it is sent away, so that the miss below is
        // due to the move.
        ASSERT_TRUE(RayAlongXHits(box)) << c.what;

        c.sendAway(*box);
        for (int i = 0; i < 5; ++i)
            engine().Step(0.02f);
        EXPECT_FALSE(RayAlongXHits(box)) << c.what << ": a collider outside the world is in no query";
        // A sphere this large takes in everything near the origin, and the result is searched for
        // the box by pointer.
        std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 1e6f);
        EXPECT_EQ(std::count(found.begin(), found.end(), box), 0) << c.what;
        // The ground must still be found while the box is out.
        EXPECT_TRUE(Physics::CheckSphere({0, -5, 0}, 1, LayerMask::GetMask({"Ground"}))) << c.what;
        EXPECT_EQ(PhysicsWorld::Get()->TriggerPairCount(), 0u) << c.what << ": the zone no longer holds it";

        // Back inside, as it was: it joins again, and the zone holds it again.
        box->transform().SetPosition({0, 0, 0});
        // Every property a row may have changed is put back, whichever row this is, so one restore
        // serves them all.
        box->transform().SetLocalScale({1, 1, 1});
        box->SetSize({1, 1, 1});
        box->SetCenter({0, 0, 0});
        engine().Step(0.02f);
        EXPECT_TRUE(RayAlongXHits(box)) << c.what;
        EXPECT_EQ(PhysicsWorld::Get()->TriggerPairCount(), 1u) << c.what;
        // The zone and the ground must not have been thrown out along with the box.
        EXPECT_TRUE(ground->InWorld() && zone->InWorld()) << c.what;
    }
}

TEST_F(WorldExtentTest, CollidersMadeOutsideTheWorldJoinWhenMovedIn) {
    // The three objects start out of the world along different axes and signs, and have never been
    // in it, unlike the box in the test above.
    BoxCollider* far = Box("Far", {1e36f, 0, 0}, {1, 1, 1});
    BoxCollider* zone = Box("FarZone", {0, 1e36f, 0}, {4, 4, 4}, "Default", /*trigger*/ true);
    CharacterController* walker = Capsule("Walker", {-1e37f, 0, 0});
    engine().Step(0.02f);
    EXPECT_EQ(walker->Move({1, 0, 0}), 0) << "a controller outside the world does not move";
    EXPECT_EQ(walker->transform().position().x, -1e37f);
    // The moves alone must bring both in: the ray finds the box at once after the step, and the
    // box inside the 4 m zone makes the single pair. The walker stays outside and adds none.
    far->transform().SetPosition({0, 0, 0});
    zone->transform().SetPosition({0, 0, 0});
    engine().Step(0.02f);
    EXPECT_TRUE(RayAlongXHits(far));
    EXPECT_EQ(PhysicsWorld::Get()->TriggerPairCount(), 1u);
}
