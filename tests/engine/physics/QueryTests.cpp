// Ray casts, overlap spheres and sphere checks against the real collision world.
#include "PhysicsFixture.h"

#include "engine/content/ContentDatabase.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

using namespace physics_test;

namespace {

using QueryTest = PhysicsFixture;

} // namespace

// The same ray, from the origin along +z, is cast for each row; the rows differ in mask, trigger
// handling and length, so the three boxes on its line compete for the hit.
TEST_F(QueryTest, RayHitsTheNearestAcceptedCollider) {
    BoxCollider* nearBox = Box("Near", {0, 0, 5}, {2, 2, 2}, "Plants");
    BoxCollider* farBox = Box("Far", {0, 0, 10}, {2, 2, 2}, "Ground");
    BoxCollider* zone = Box("Zone", {0, 0, 2}, {1, 1, 1}, "Default", /*trigger*/ true);
    // A null expected collider means the ray must miss, and the row's distance is then not read.
    struct Case {
        const char* what;
        int mask;
        QueryTriggerInteraction triggers;
        float length;
        Collider* expected;
        float distance;
    };
    const int all = Physics::AllLayers;
    // Distances are to the front faces: 5 - 1 = 4 for the near box, 10 - 1 = 9 for the far one, 2
    // - 0.5 = 1.5 for the trigger. The row of length 3.9 stops 0.1 short of the near box, and the
    // trigger in front of it is ignored.
    const Case cases[] = {
        {"nearest solid box", LayerMask::GetMask({"Plants", "Ground"}), QueryTriggerInteraction::Ignore, 100,
         nearBox, 4},
        {"the nearer box's layer masked", LayerMask::GetMask({"Ground"}), QueryTriggerInteraction::Ignore,
         100, farBox, 9},
        {"triggers hit by default", all, QueryTriggerInteraction::UseGlobal, 100, zone, 1.5f},
        {"triggers skipped when asked", all, QueryTriggerInteraction::Ignore, 100, nearBox, 4},
        {"too short", all, QueryTriggerInteraction::Ignore, 3.9f, nullptr, 0},
        {"empty mask", 0, QueryTriggerInteraction::Collide, 100, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, c.length, c.mask, c.triggers);
        EXPECT_EQ(found, c.expected != nullptr) << c.what;
        // The collider is read from the hit only after a find, so a miss is compared as null
        // whatever the hit holds.
        EXPECT_EQ(found ? hit.collider : nullptr, c.expected) << c.what;
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        // The ray starts at z = 0 and runs along z, so the hit point's z equals the distance. The
        // normal points back at the ray, hence -1 in z.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.what;
        EXPECT_EQ(hit.transform(), &c.expected->transform()) << c.what;
    }
}

// No engine step runs between a change and the next ray, so each query itself has to pick up the
// change. The changes add up: every expected distance builds on the state left by the lines above
// it.
TEST_F(QueryTest, RaysFollowPlacementRotationScaleAndSizeAtOnce) {
    BoxCollider* box = Box("Box", {0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    // The direction has length 2 on purpose: the distance must still come out in world units, 4
    // and not 2 for the first ray. A miss gives -1, which no hit can return. The hit is captured
    // by reference so that its normal can be read after the call.
    auto distance = [&] { return Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100) ? hit.distance : -1.0f; };
    EXPECT_NEAR(distance(), 4.0f, 1e-3f);
    box->transform().SetPosition({0, 0, 8}); // teleported: found there at once
    EXPECT_NEAR(distance(), 7.0f, 1e-3f);
    // The depth is now 4, so the front face is 2 before the centre: 8 - 2 = 6.
    box->SetSize({2, 2, 4});
    EXPECT_NEAR(distance(), 6.0f, 1e-3f);
    // The scale halves that depth to 2, so the face is at 8 - 1 = 7.
    box->transform().SetLocalScale({1, 1, 0.5f});
    EXPECT_NEAR(distance(), 7.0f, 1e-3f);
    // The offset of -2 is halved by the scale, so the centre is at z = 7 and the face at 7 - 1 =
    // 6.
    box->SetCenter({0, 0, -2}); // scaled too: -1 in z
    EXPECT_NEAR(distance(), 6.0f, 1e-3f);
    // Scale and offset go back to their defaults before the turn, but the size stays {2, 2, 4}.
    // The ray through the centre leaves by the nearer pair of faces, those 1 from the centre, at 1
    // / cos 45 = 1.414 along its line. That gives 8 - 1.414 = 6.586.
    box->transform().SetLocalScale({1, 1, 1});
    box->SetCenter({});
    box->transform().SetEulerAngles({0, 45, 0}); // an edge now faces the ray
    EXPECT_NEAR(distance(), 8.0f - std::sqrt(2.0f), 2e-3f);
    // Either of the two slanted faces has a normal with 0.707 in x; the absolute value keeps the
    // check free of which way a positive turn goes.
    EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-3f);

    // Three ways out of the world follow, each tested by a ray that must miss. The object is made
    // active again before the collider is disabled, so the second miss is due to the disabled
    // collider alone.
    box->gameObject().SetActive(false);
    EXPECT_EQ(distance(), -1.0f) << "inactive objects leave the world";
    box->gameObject().SetActive(true);
    box->SetEnabled(false);
    EXPECT_EQ(distance(), -1.0f) << "so do disabled colliders";
    box->SetEnabled(true);
    EXPECT_GT(distance(), 0.0f);
    Destroy(&box->gameObject());
    EXPECT_EQ(distance(), -1.0f) << "destroyed, even before the end of the frame";
}

TEST_F(QueryTest, ACollidersPlaceFollowsEveryChangeUpItsHierarchyAtOnce) {
    // Each query re-reads only the transforms that changed since the last one; a change of an ancestor
    // counts for the collider below it.
    GameObject* root = Object("Root", {0, 0, 0});
    // Neither the root nor this object has a collider, so the box can learn of their moves through
    // the hierarchy alone.
    GameObject* mid = Object("Mid", {0, 0, 0});
    mid->transform().SetParent(&root->transform());
    BoxCollider* box = Box("Box", {0, 0, 5}, {2, 2, 2});
    box->transform().SetParent(&mid->transform());
    GameObject* other = Object("Other", {0, 0, 20});
    RaycastHit hit;
    // Returns -1 on a miss, which the step that turns the box behind the ray expects.
    auto distance = [&] { return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100) ? hit.distance : -1.0f; };
    struct Step {
        const char* what;
        std::function<void()> change;
        float distance;
    };
    // The steps run in order and each starts from the state the last one left. With the root at z
    // = 2 the box is at 7 and its face at 6. The half turn puts the box at 2 - 5 = -3, behind the
    // ray. Doubling the root's z scale puts it at 2 + 2 * 5 = 12 with a half depth of 2, so the
    // face is at 10. Unparented with its local place kept, it is at 5 again, face at 4. Rejoining
    // keeps that world place, and the root's last move of 2 carries it to 6.
    const Step steps[] = {
        {"as placed", [] {}, 4},
        {"the root moves",
         [&] {
             root->transform().SetPosition({0, 0, 2});
         },
         6},
        {"the middle one turns half round the root",
         [&] {
             mid->transform().SetLocalEulerAngles({0, 180, 0});
         },
         -1},
        {"and back", [&] { mid->transform().SetLocalRotation(Quaternion::identity()); }, 6},
        {"the root grows",
         [&] {
             root->transform().SetLocalScale({1, 1, 2});
         },
         10},
        {"moved out of the hierarchy, keeping its local place",
         [&] { box->transform().SetParent(nullptr, false); }, 4},
        {"an unrelated object moves; nothing else changes",
         [&] {
             other->transform().SetPosition({9, 9, 9});
         },
         4},
        {"back under the grown root, keeping its world place",
         [&] { box->transform().SetParent(&root->transform()); }, 4},
        {"the root moves again",
         [&] {
             root->transform().SetPosition({0, 0, 4});
         },
         6},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_NEAR(distance(), step.distance, 1e-3f) << step.what;
    }
}

TEST_F(QueryTest, ACollidersPlaceFollowsItsParentWhenItJoinsBetweenTwoMovesOfIt) {
    // Changes above nothing the world follows are not stamped; a collider that joins below such a parent
    // is placed when it joins and follows every later change of it.
    GameObject* parent = Object("Parent", {0, 0, 0});
    // The child sits at its parent's origin, so its box is centred wherever the parent is: a
    // parent at z = 20 puts the front face at 19.
    GameObject* child = engine().scene().CreateGameObject("Child", &parent->transform());
    // This move comes before the child has a collider; the next one comes after. The ray must find
    // the box at the sum of both, with no engine step in between.
    parent->transform().SetPosition({0, 0, 10});
    child->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    parent->transform().SetPosition({0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_NEAR(hit.distance, 19, 1e-3f);
    // While the collider is disabled it is out of the world and its parent moves on. Enabling it
    // must place it from the parent's current position, giving 30 - 1 = 29, and not from where it
    // was last seen.
    child->GetComponent<BoxCollider>()->SetEnabled(false);
    parent->transform().SetPosition({0, 0, 30});
    child->GetComponent<BoxCollider>()->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_NEAR(hit.distance, 29, 1e-3f) << "placed again when it rejoins";
}

TEST_F(QueryTest, SpheresAndCapsulesAndRaysFromInside) {
    GameObject* ball = Object("Ball", {0, 0, 5});
    ball->AddComponent<SphereCollider>()->SetRadius(1);
    GameObject* pill = Object("Pill", {3, 0, 5});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // The height includes the round ends, so the capsule reaches 3 / 2 = 1.5 above its centre, and
    // a ray falling from y = 10 meets it after 8.5.
    capsule->SetHeight(3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({3, 10, 5}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f) << "capsule top at 1.5";
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // The ray starts at the ball's centre and ends at half its radius, so it never reaches the
    // surface; a hit here would mean that the start point itself was counted.
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, 0.5f)) << "a ray from inside misses its collider";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction";
    // A ray of zero length reports no hit even though a collider lies ahead of it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 0.0f));
}

TEST_F(QueryTest, RaysMeetTheTrueSurfaceOfEachShape) {
    // Rays that pass a shape a couple of centimetres clear of it miss, at any angle; those that clip it by
    // as much hit where the surface is. (An iterative convex cast can land a centimetre or more off.)
    Object("Ball", {0, 0, 10})->AddComponent<SphereCollider>()->SetRadius(1);
    auto* pill = Object("Pill", {20, 0, 10})->AddComponent<CapsuleCollider>();
    pill->SetRadius(0.5f);
    pill->SetHeight(3);
    Box("Crate", {40, 0, 10}, {2, 2, 2}, "Default", false, {0, 45, 0});
    // A horizontal ray from `from` whose line passes `clearance` from the point 10 m ahead of it.
    auto passing = [](float clearance) {
        float s = clearance / 10;
        return Vector3{s, 0, std::sqrt(1 - s * s)};
    };
    // Distance to the surface for such a slanted ray: first to the point of the line closest to
    // the centre, then back by half the chord cut from the circle. For clearance 0.98 and radius 1
    // that is 9.952 - 0.199 = 9.753. It also serves the capsule's side, whose horizontal section
    // is a circle. The clearance must not exceed the radius, or the second root is of a negative
    // number.
    auto chord = [](float clearance, float radius) {
        return std::sqrt(100 - clearance * clearance) - std::sqrt(radius * radius - clearance * clearance);
    };
    // Each horizontal component of a unit normal that points 45 degrees between two axes.
    const float r2 = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Vector3 from, direction;
        float distance; // -1: no hit
        Vector3 normal; // zero: not checked
    };
    // Some rows worked out. Sphere off centre: at x = 0.6 the surface is 0.8 before the centre, so
    // 10 - 0.8 = 9.2. Capsule's round end: its centre is 1 up, a ray at 1.2 passes 0.2 above it,
    // and the surface is sqrt(0.25 - 0.04) = sqrt(0.21) before it, with a normal of 0.2 / 0.5 =
    // 0.4 in y. Turned box: its edge is sqrt(2) before the centre, and 0.5 to the side the 45
    // degree face lies 0.5 further back.
    const Case cases[] = {
        {"sphere, off centre", {0.6f, 0, 0}, {0, 0, 1}, 9.2f, {0.6f, 0, -0.8f}},
        {"sphere, clipped at a slant", {0, 0, 0}, passing(0.98f), chord(0.98f, 1), {}},
        {"sphere, passed at a slant", {0, 0, 0}, passing(1.02f), -1, {}},
        {"capsule side, clipped at a slant", {20, 0, 0}, passing(0.48f), chord(0.48f, 0.5f), {}},
        {"capsule side, passed at a slant", {20, 0, 0}, passing(0.52f), -1, {}},
        {"capsule, round end", {20, 1.2f, 0}, {0, 0, 1}, 10 - std::sqrt(0.21f), {0, 0.4f, -std::sqrt(0.84f)}},
        {"capsule, over the top", {20, 1.52f, 0}, {0, 0, 1}, -1, {}},
        {"capsule, from inside", {20, 1, 10}, {0, 1, 0}, -1, {}},
        {"turned box, a face", {40.5f, 0, 0}, {0, 0, 1}, 10 - std::sqrt(2.0f) + 0.5f, {r2, 0, -r2}},
        {"turned box, passed by its edge", {40 + std::sqrt(2.0f) + 0.02f, 0, 0}, {0, 0, 1}, -1, {}},
        {"turned box, from inside", {40, 0, 10}, {1, 0, 0}, -1, {}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(c.from, c.direction, hit, 100);
        EXPECT_EQ(found, c.distance >= 0) << c.what;
        // Rows that expect a miss, and rows that wrongly miss, have no hit data worth comparing.
        if (!found || c.distance < 0) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        // Compares the whole hit point with the point at the expected distance along the ray, so a
        // sideways error shows too, which the distance alone would hide.
        EXPECT_NEAR((hit.point - (c.from + c.direction.Normalized() * c.distance)).Magnitude(), 0, 1e-3f)
            << c.what;
        if (c.normal.SqrMagnitude() == 0) continue;
        EXPECT_NEAR((hit.normal - c.normal).Magnitude(), 0, 1e-3f) << c.what;
    }
}

TEST_F(QueryTest, RaysFindTheNearestOfManyBoxesWhereverTheyMove) {
    // Upright boxes small and wide (wider than the ray grid's columns take singly), on both sides of zero,
    // moved, hidden and shown again between rounds; each ray is checked against every live box.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> place(-60, 60), size(0.2f, 6), unit(-1, 1);
    // The test's own record of a box. The expected results are computed from it and not from the
    // collider, so every move below must update both.
    struct Item {
        BoxCollider* box;
        Vector3 at, size;
    };
    std::vector<Item> items;
    for (int i = 0; i < 150; ++i) {
        // Every 25th box is a slab 80 m wide, six of the 150; the others are up to 6 m in each
        // direction. Heights are spread over a tenth of the range so that nearly level rays meet
        // many boxes.
        Vector3 s = i % 25 == 0 ? Vector3{80, 0.5f, 3} : Vector3{size(rng), size(rng), size(rng)};
        Vector3 at{place(rng), place(rng) * 0.1f, place(rng)};
        items.push_back({Box("Box", at, s), at, s});
    }
    // Brute-force answer to compare with: clips the ray against the three pairs of faces of each
    // box and keeps the smallest entry distance, or returns -1 when no box is entered before the
    // full length.
    auto expected = [&](Vector3 o, Vector3 d, float length) {
        float best = length;
        for (const Item& it : items) {
            if (!it.box->InWorld()) continue;
            // The ray is inside the box between near and far. Starting far at the best distance so
            // far drops boxes that lie behind one already found.
            float near = 0, far = best;
            for (int k = 0; k < 3; ++k) {
                float lo = it.at[k] - it.size[k] / 2, hi = it.at[k] + it.size[k] / 2;
                // A ray parallel to this pair of faces would divide by zero. It is either between
                // them for its whole length, and they put no limit on it, or outside, and a far of
                // -1 lies below any near and rejects the box.
                if (d[k] == 0) {
                    if (o[k] < lo || o[k] > hi) far = -1;
                    continue;
                }
                // Distances at which the ray crosses the two faces. With o = 0, d = 0.5 and faces
                // at 4 and 6 they are 8 and 12; for a negative d the order is reversed, hence the
                // min and max.
                float a = (lo - o[k]) / d[k], b = (hi - o[k]) / d[k];
                near = std::max(near, std::min(a, b));
                far = std::min(far, std::max(a, b));
            }
            // Rays from inside a box do not hit it.
            bool inside = near == 0 && std::fabs(o.x - it.at.x) < it.size.x / 2 &&
                          std::fabs(o.y - it.at.y) < it.size.y / 2 &&
                          std::fabs(o.z - it.at.z) < it.size.z / 2;
            if (near <= far && !inside) best = std::min(best, near);
        }
        // A best still equal to the length means that nothing was found, as it started there.
        return best < length ? best : -1.0f;
    };
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 300; ++i) {
            Vector3 o{place(rng), 5 * unit(rng), place(rng)};
            Vector3 d = Vector3{unit(rng), 0.3f * unit(rng), unit(rng)}.Normalized();
            // Every tenth ray runs exactly along +x or -z: i = 10 gives +x, i = 20 gives -z. Their
            // zero components take the parallel branch of the expected result.
            if (i % 10 == 0) d = Vector3{i % 20 ? 1.0f : 0.0f, 0, i % 20 ? 0.0f : -1.0f}; // along a grid line
            float length = i % 3 == 0 ? 15.0f : 150.0f;
            RaycastHit hit;
            float want = expected(o, d, length);
            float got = Physics::Raycast(o, d, hit, length) ? hit.distance : -1.0f;
            // A miss is -1 on both sides, so this one comparison checks both whether there is a
            // hit and how far it is.
            ASSERT_NEAR(got, want, 1e-3f) << "round " << round << " ray " << i;
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& it = items[i];
            // Adding the round shifts the choice, so a box gets a different treatment in each of
            // the four rounds: thrown elsewhere, switched on or off, nudged along x, or left
            // alone.
            switch ((i + round) % 4) {
            case 0:
                it.at = {place(rng), place(rng) * 0.1f, place(rng)};
                it.box->transform().SetPosition(it.at);
                break;
            case 1:
                it.box->SetEnabled(!it.box->enabled());
                break;
            case 2:
                // A move of less than 5 m, in contrast to the jump across the whole area in the
                // first case. The record changes first and the transform is set from it, so the
                // two cannot differ.
                it.at.x += 5 * unit(rng);
                it.box->transform().SetPosition(it.at);
                break;
            default:
                break;
            }
        }
    }
    // One box parked four kilometres off: rays toward it cross more columns than are worth walking.
    Item& parked = items[1];
    parked.at = {4000, 0, 0};
    parked.box->transform().SetPosition(parked.at);
    // The switch above turned this box off in round 0, as (1 + 0) % 4 is 1, so it has to be
    // enabled again to be found.
    parked.box->SetEnabled(true);
    for (int i = 0; i < 100; ++i) {
        Vector3 o{place(rng), 0, place(rng) * 0.01f};
        // Odd rays go toward the parked box, even ones away from it. A z part of up to 0.001
        // shifts a ray by up to 4 m over the 4000 m, so some of those aimed at the box may pass
        // beside it.
        Vector3 d = Vector3{i % 2 ? 1.0f : -1.0f, 0, 0.001f * unit(rng)}.Normalized();
        RaycastHit hit;
        float want = expected(o, d, 1e4f);
        float got = Physics::Raycast(o, d, hit, 1e4f) ? hit.distance : -1.0f;
        // The tolerance is ten times wider than above because floats are coarser at distances near
        // 4000.
        ASSERT_NEAR(got, want, 1e-2f) << "long ray " << i;
    }
}

TEST_F(QueryTest, OverlapSphereListsCollidersInRegistrationOrder) {
    // The object is made first but gets its collider last, which tells order of registration from
    // order of creation.
    GameObject* later = Object("Later", {0, 0, 0});
    Box("First", {1, 0, 0}, {1, 1, 1}, "Plants");
    Box("Trigger", {-1, 0, 0}, {1, 1, 1}, "Plants", true);
    Box("Far", {10, 0, 0}, {1, 1, 1}, "Plants");
    Box("Ground", {0, -1, 0}, {4, 1, 4}, "Ground");
    // Registered last although its object is the oldest.
    later->AddComponent<SphereCollider>()->SetRadius(0.25f);

    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs)
            out.push_back(c->gameObject().name());
        return out;
    };
    using V = std::vector<std::string>;
    // The sphere reaches 1 from the origin: the boxes at x = 1 and -1 begin at 0.5, the ground's
    // top is at -0.5, and the far box begins at 9.5 and is left out. The call with radius 0.4
    // stops short of all the boxes and finds just the ball at the centre.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (V{"First", "Trigger", "Ground", "Later"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask::GetMask({"Plants"}),
                                           QueryTriggerInteraction::Ignore)),
              (V{"First"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 0.4f)), (V{"Later"}));

    // The avatar's ground check: a sphere 0.14 above the feet, radius 0.28, triggers ignored.
    int ground = LayerMask::GetMask({"Ground"});
    // The ground's top is at -0.5. With its centre 0.14 above that, the sphere dips 0.14 into the
    // ground; at 0.29 above it clears the ground by 0.01.
    EXPECT_TRUE(Physics::CheckSphere({0, -0.5f + 0.14f, 0}, 0.28f, ground, QueryTriggerInteraction::Ignore));
    EXPECT_FALSE(Physics::CheckSphere({0, -0.5f + 0.29f, 0}, 0.28f, ground, QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(Physics::CheckSphere({-1, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Collide));
    EXPECT_FALSE(Physics::CheckSphere({-1, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    // By the true shapes, not their bounds: off the ground's corner edge, then on it.
    EXPECT_FALSE(Physics::CheckSphere({2.2f, -0.3f, 0}, 0.28f, ground, QueryTriggerInteraction::Ignore));
    // The ground's top edge is at x = 2, y = -0.5. This centre is 0.15 from it in both directions,
    // 0.212 in all, and so within 0.28. The one above is 0.2 away in both, which makes 0.283 and
    // just misses.
    EXPECT_TRUE(Physics::CheckSphere({2.15f, -0.35f, 0}, 0.28f, ground, QueryTriggerInteraction::Ignore));
}

TEST(PhysicsContentTest, CollidersComeFromContentWithTheirLayer) {
    testing_support::TempDir dir;
    // Makes the folders first, as opening a file stream does not create them. The stream is a
    // temporary that closes at the end of its statement, so each file is complete before the
    // content is loaded.
    auto write = [&](const std::string& path, const std::string& text) {
        auto full = std::filesystem::path(dir.path()) / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    };
    write("project.json", R"({"scenes": ["Main"], "layers": ["Default", "Ground"]})");
    write("Scenes/Main.json", R"({"$scene": []})");
    // The box's own centre adds to the object's position: 5 + 1 = 6, front face at 5. The trigger
    // sphere is centred on the object and reaches back to 5 - 3 = 2, in front of the box.
    write("Templates/Row.json", R"({"$template": {"name": "Row", "layer": "Ground", "position": [0, 0, 5],
        "components": [{"type": "BoxCollider", "size": [2, 2, 2], "center": [0, 0, 1]},
                       {"type": "SphereCollider", "isTrigger": true, "radius": 3}]}})");
    write("Templates/Avatar.json",
          R"({"$template": {"name": "Avatar", "components": [{"type": "CharacterController",
        "center": [0, 0.93, 0], "radius": 0.28, "height": 1.8, "stepOffset": 0.25, "slopeLimit": 50, "skinWidth": 0.02}]}})");
    std::vector<std::string> errors;
    ASSERT_TRUE(ContentDatabase::Instance().Load(dir.path(), errors)) << testing::PrintToString(errors);
    {
        // The engine lives in an inner block so that it and the objects made from templates are
        // gone before the content database is cleared below.
        Engine engine;
        const Template* t = Resources::LoadTemplate("Templates/Row");
        ASSERT_NE(t, nullptr);
        engine.scene().Instantiate(*t);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::GetMask({"Ground"}),
                                     QueryTriggerInteraction::Ignore));
        EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::GetMask({"Ground"})));
        EXPECT_NEAR(hit.distance, 2.0f, 1e-3f) << "the trigger sphere";
        // Both colliders carry the template's layer, so a mask of the other layer finds neither.
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::GetMask({"Default"})));

        auto* cc =
            engine.scene().Instantiate<CharacterController>(*Resources::LoadTemplate("Templates/Avatar"));
        ASSERT_NE(cc, nullptr);
        // These values are compared exactly: each number in the template must arrive in the
        // component as the same float.
        EXPECT_EQ(cc->center(), (Vector3{0, 0.93f, 0}));
        EXPECT_EQ(cc->radius(), 0.28f);
        EXPECT_EQ(cc->height(), 1.8f);
        EXPECT_EQ(cc->stepOffset(), 0.25f);
        EXPECT_EQ(cc->slopeLimit(), 50.0f);
        EXPECT_EQ(cc->skinWidth(), 0.02f);
        EXPECT_TRUE(cc->InWorld());
    }
    // The content and the layer names are shared by the whole test program, and this test has no
    // fixture to restore them, so it does so itself.
    ContentDatabase::Instance().Clear();
    LayerMask::SetLayers({"Default"});
}
