// Path queries and nearest-point sampling on a floor with a wall and a separate island.
#include "NavigationFixture.h"

#include "engine/core/Debug.h"

#include <limits>

using namespace nav_test;

namespace {

// Runs path and nearest-point queries against a mesh built afresh for each fixture test from a
// floor, a wall across its middle and an island no path can reach. The expected positions follow
// from the geometry less the agent radius of 0.5: the floor ends at x = 10, so its mesh ends at
// 9.5. Failed queries must leave no corners and no hit behind. The last test uses no fixture,
// because it needs the states before an engine and before a mesh exist.
const Vector3 kWallCenter{0, 0, 0};
const Vector3 kWallSize{10, 2, 0.5f};

class NavQueryTest : public NavigationFixture {
public:
    void SetUp() override {
        Floor();
        Obstacle(kWallCenter, kWallSize);
        // An island 10 m beyond the floor's +x edge, out of reach.
        Floor(4, 4, {22, 0, 0});
        Build();
    }
};

} // namespace

TEST_F(NavQueryTest, PathCornersLeadAroundTheWall) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({1, 0, -4}, {1, 0, 4}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    const auto& corners = path.corners();
    // The straight line at x = 1 would cross the wall, so at least one bend must lie between the
    // two ends.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(Flat(corners.front(), {1, 0, -4}), 1e-3f);
    EXPECT_LT(Flat(corners.back(), {1, 0, 4}), 1e-3f);
    // Round the near (+x) end of the wall, keeping the agent radius clear of it.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        // The wall ends at x = 5, so bends must fall between 5.3 and 6.0. The ideal is about 5.5,
        // and the band leaves room for the mesh's coarseness.
        EXPECT_GT(corners[i].x, kWallSize.x * 0.5f + 0.3f);
        EXPECT_LT(corners[i].x, kWallSize.x * 0.5f + 1.0f);
    }
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
        for (int k = 0; k <= 50; ++k) {
            // Sampling 51 points per segment catches a line that cuts through the wall between two
            // well-placed corners.
            Vector3 p = Vector3::Lerp(corners[i], corners[i + 1], k / 50.0f);
            EXPECT_FALSE(InsideFootprint(p, kWallCenter, kWallSize)) << "segment " << i << " at " << k;
        }

    // The same path object serves the next query and keeps its storage.
    const Vector3* storage = path.corners().data();
    // From x = 1 to x = -1 both ways round are equally long, so only the reuse of the storage is
    // checked, not the side taken.
    ASSERT_TRUE(NavMesh::CalculatePath({1, 0, -4}, {-1, 0, 4}, path));
    EXPECT_EQ(path.corners().data(), storage);
}

TEST_F(NavQueryTest, PathStatusTellsCompletePartialAndNone) {
    struct Case {
        const char* what;
        Vector3 from, to;
        // What the call returns; the path's own status is checked apart from it, since a partial
        // path still counts as a success.
        NavStatus found;
        NavMeshPathStatus status;
        Vector3 last;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"straight",
         {-3, 0, -6},
         {3, 0, -6},
         NavStatus::Success(),
         NavMeshPathStatus::PathComplete,
         {3, 0, -6}},
        {"to the island: up to the floor's edge facing it",
         {0, 0, -4},
         {22, 0, -4},
         NavStatus::Success(NavStatus::Partial),
         NavMeshPathStatus::PathPartial,
         {9.5f, 0, 0}},
        {"end far from any mesh",
         {0, 0, -4},
         {0, 0, 60},
         NavStatus::Failure(NavStatus::OffMesh),
         NavMeshPathStatus::PathInvalid,
         {}},
        {"start far from any mesh",
         {0, 30, -4},
         {0, 0, -6},
         NavStatus::Failure(NavStatus::OffMesh),
         NavMeshPathStatus::PathInvalid,
         {}},
        {"not a number",
         {inf, 0, 0},
         {0, 0, -6},
         NavStatus::Failure(NavStatus::BadInput),
         NavMeshPathStatus::PathInvalid,
         {}},
    };
    // Shared by all cases on purpose: the failing ones run after ones that left corners in it, and
    // must clear them.
    NavMeshPath path;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_EQ(NavMesh::CalculatePath(c.from, c.to, path), c.found);
        EXPECT_EQ(path.status(), c.status);
        if (!c.found) {
            EXPECT_TRUE(path.corners().empty());
            continue;
        }
        // Points of the floor's edge facing the island are about equally near it, so a partial
        // path may end up to 2 m along the edge. Stopping straight ahead at z = -4 would be 4 m
        // off and fail.
        EXPECT_LT(Flat(path.corners().back(), c.last),
                  c.status == NavMeshPathStatus::PathPartial ? 2.0f : 1e-3f);
        EXPECT_NEAR(path.corners().back().x, c.last.x, 0.25f);
    }
}

TEST_F(NavQueryTest, SamplingFindsTheNearestPointWithinTheRadiusOnly) {
    struct Case {
        const char* what;
        Vector3 point;
        float radius;
        bool hit;
        Vector3 position;
        NavStatus::Detail miss = NavStatus::OffMesh;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Inside the wall, the mesh starts at z = -(0.25 + 0.5) = -0.75, which is 0.65 from z = -0.1:
    // a radius of 1 reaches it, 0.4 does not. Beyond the edge the gap is 12 - 9.5 = 2.5.
    const Case cases[] = {
        {"above open floor", {3, 1, -3}, 1.5f, true, {3, 0, -3}},
        {"above open floor, radius too short", {3, 1, -3}, 0.8f, false, {}},
        {"inside the wall", {2, 0, -0.1f}, 1.0f, true, {2, 0, -0.75f}},
        {"inside the wall, radius too short", {2, 0, -0.1f}, 0.4f, false, {}},
        {"beyond the floor's edge", {12, 0, -3}, 3.0f, true, {9.5f, 0, -3}},
        {"beyond the floor's edge, radius too short", {12, 0, -3}, 2.0f, false, {}},
        {"a point that is not a number", {nan, 0, 0}, 1.0f, false, {}, NavStatus::BadInput},
        {"a negative radius", {3, 1, -3}, -1.0f, false, {}, NavStatus::BadInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        NavMeshHit hit;
        NavStatus status = NavMesh::SamplePosition(c.point, c.radius, hit);
        EXPECT_EQ(status, c.hit ? NavStatus::Success() : NavStatus::Failure(c.miss));
        EXPECT_EQ(hit.hit, c.hit);
        if (!c.hit) continue;
        EXPECT_LT(Flat(hit.position, c.position), 0.25f);
        EXPECT_NEAR(hit.position.y, 0, 0.2f) << "on the floor";
        // The distance is measured in 3D to the point returned, so a point 1 m above open floor
        // gives about 1, not 0.
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.point, hit.position), 1e-4f);
        EXPECT_LE(hit.distance, c.radius);
    }
}

TEST(NavQueryNoMeshTest, QueriesBeforeAnyMeshAnswerNoMeshYet) {
    NavMeshPath path;
    NavMeshHit hit;
    const NavStatus noMesh = NavStatus::Failure(NavStatus::NoMesh);
    // Has to run before the engine below is constructed.
    EXPECT_EQ(NavMesh::CalculatePath({}, {1, 0, 1}, path), noMesh) << "no engine";
    Engine engine;
    EXPECT_EQ(NavMesh::CalculatePath({}, {1, 0, 1}, path), noMesh) << "nothing built";
    EXPECT_EQ(NavMesh::SamplePosition({}, 1, hit), noMesh);
    EXPECT_EQ(NavStatus::Success(NavStatus::Partial | NavStatus::OutOfNodes).Describe(),
              "success (partial, out of nodes)");
    EXPECT_EQ(noMesh.Describe(), "failure (no mesh yet)");
}
