// Agents walking small levels: around a wall, turning and speeding up, across a rebuild, and ignoring
// requests while disabled or off the mesh.
#include "NavigationFixture.h"

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

using namespace nav_test;

namespace {

// A 10 m wall across the middle of a 20 x 20 floor; agents cross from z = -4 to z = 4.
const Vector3 kWallCenter{0, 0, 0};
// Stands for x from -5 to 5 and z from -0.25 to 0.25. The footprint checks below rely on these
// same numbers.
const Vector3 kWallSize{10, 2, 0.5f};

class NavAgentTest : public NavigationFixture {
public:
    // The build comes last because it takes in the boxes that exist at that moment. Calling this
    // twice in one engine would stack a second floor and wall on the first.
    void WallLevel() {
        Floor();
        Obstacle(kWallCenter, kWallSize);
        Build();
    }
    float Yaw(const NavMeshAgent* a) const { return a->transform().eulerAngles().y; }
};

} // namespace

TEST_F(NavAgentTest, WalksAroundAWallAndComesToRestInsideItsStoppingDistance) {
    for (float stopping : {0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(stopping);
        // Gives each stopping distance an empty level. It destroys the previous engine, so agent
        // pointers from an earlier pass must not be used after it.
        NewEngine();
        WallLevel();
        NavMeshAgent* agent = Agent("Bot", {0, 0, -4});
        agent->SetStoppingDistance(stopping);
        const Vector3 goal{0, 0, 4};
        ASSERT_TRUE(agent->SetDestination(goal));

        engine().Step(kDt);
        EXPECT_GT(agent->velocity().Magnitude(), 0.0f) << "moving on the frame after the request";

        bool wentAround = false, enteredWall = false, tooFast = false;
        int restFrames = 0;
        // Up to 1000 frames of 0.02 s. Ten motionless frames in a row end the run early, and any
        // movement sets the count back to zero, so a brief halt doesn't pass for arrival. If time
        // runs out first, the count stays below 10 and the check after the loop fails.
        Run(20, [&] {
            Vector3 p = agent->transform().position();
            // The wall reaches 5 to either side of x = 0, so getting past it means being beyond
            // that at some frame.
            wentAround = wentAround || std::abs(p.x) > kWallSize.x * 0.5f;
            enteredWall = enteredWall || InsideFootprint(p, kWallCenter, kWallSize);
            tooFast = tooFast || agent->velocity().Magnitude() > agent->speed() * 1.01f;
            restFrames = agent->velocity() == Vector3::zero() ? restFrames + 1 : 0;
            return restFrames < 10;
        });
        Vector3 end = agent->transform().position();
        EXPECT_TRUE(wentAround);
        EXPECT_FALSE(enteredWall);
        EXPECT_FALSE(tooFast);
        EXPECT_EQ(restFrames, 10) << "at rest at the end";
        if (stopping > 0) {
            EXPECT_LE(Vector3::Distance(end, goal), stopping) << "3D, as the game measures arrival";
        }
        // A stopping distance of 0 can't ask for an exact landing, so 0.05 is the allowed miss.
        EXPECT_LT(Flat(end, goal), std::max(stopping, 0.05f));
        EXPECT_LE(agent->remainingDistance(), std::max(stopping, 0.05f));
        EXPECT_TRUE(agent->hasPath());
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    }
}

TEST_F(NavAgentTest, TurnsAtItsAngularSpeedAndSpeedsUpAtItsAcceleration) {
    Floor();
    Build();
    NavMeshAgent* agent = Agent("Bot", {0, 0, 0});
    agent->SetSpeed(2);
    agent->SetAcceleration(4);
    agent->SetAngularSpeed(90);
    // Straight behind it: it walks backwards at once while its heading swings round.
    ASSERT_TRUE(agent->SetDestination({0, 0, -8}));
    const float dt = 0.1f;
    struct Frame {
        int frame;
        float speed;
        float turned;
    };
    // Speed grows by 4 * 0.1 = 0.4 per frame and hits the limit of 2 at frame 5. Heading turns 90
    // * 0.1 = 9 degrees per frame, so it reaches 180 at frame 20 and stays. By frame 25 the agent
    // has covered about 4.6 of the 8 units, too early to brake for the goal.
    const Frame frames[] = {{1, 0.4f, 9}, {3, 1.2f, 27}, {10, 2.0f, 90}, {20, 2.0f, 180}, {25, 2.0f, 180}};
    int done = 0;
    for (const Frame& f : frames) {
        // Frame numbers count from the start of the walk, so a row steps just the frames still
        // missing since the row before.
        for (; done < f.frame; ++done) engine().Step(dt);
        SCOPED_TRACE(f.frame);
        EXPECT_NEAR(agent->velocity().Magnitude(), f.speed, 1e-3f);
        EXPECT_NEAR(agent->velocity().z, -f.speed, 1e-3f) << "straight along the path";
        // Half a turn may go round either side, so the sign is dropped and the amount of turn is
        // what counts.
        EXPECT_NEAR(std::abs(Mathf::DeltaAngle(0, Yaw(agent))), f.turned, 0.01f);
    }
}

TEST_F(NavAgentTest, RebuildKeepsAgentsWalkingOnTheNewMesh) {
    WallLevel();
    NavMeshAgent* walker = Agent("Walker", {0, 0, -4});
    NavMeshAgent* other = Agent("Other", {-8, 0, -8});
    NavMeshAgent* standing = Agent("Standing", {8, 0, 8});
    const Vector3 walkerGoal{0, 0, 4}, otherGoal{-8, 0, 8};
    ASSERT_TRUE(walker->SetDestination(walkerGoal));
    ASSERT_TRUE(other->SetDestination(otherGoal));
    Run(0.6f);
    ASSERT_GT(walker->velocity().Magnitude(), 1.0f);

    // A second wall now blocks the way the other agent was taking; the mesh is built again mid-walk.
    const Vector3 blockCenter{-7.5f, 0, 0}, blockSize{5, 2, 0.5f};
    // The block spans x from -10 to -5 and closes the gap between the floor's edge and the wall's
    // left end. The way round the right end is then the one left to cross the floor.
    Obstacle(blockCenter, blockSize);
    // Position and speed are noted before the build, so the checks after it can tell a smooth
    // handover from a reset.
    Vector3 standingAt = standing->transform().position();
    float walkerSpeed = walker->velocity().Magnitude();
    Build();
    for (NavMeshAgent* a : {walker, other, standing}) EXPECT_TRUE(a->isOnNavMesh()) << a->gameObject().name();
    EXPECT_EQ(walker->destination().z, 4);
    EXPECT_TRUE(walker->pathPending()) << "searched again on the new mesh";

    engine().Step(kDt);
    // The speed was above 1 before the build, so a drop to zero would miss this tolerance by far.
    EXPECT_NEAR(walker->velocity().Magnitude(), walkerSpeed, 0.3f) << "walks on without a restart";
    EXPECT_GT(other->velocity().Magnitude(), 0.5f);
    EXPECT_EQ(standing->velocity(), Vector3::zero());
    EXPECT_LT(Flat(standing->transform().position(), standingAt), 1e-3f);
    ASSERT_TRUE(standing->SetDestination({8, 0, -8}));

    bool otherEnteredBlock = false;
    Run(20, [&] {
        otherEnteredBlock = otherEnteredBlock || InsideFootprint(other->transform().position(), blockCenter, blockSize);
        // Always goes on for the full time, because the three agents arrive at different moments.
        return true;
    });
    EXPECT_FALSE(otherEnteredBlock);
    EXPECT_LT(Flat(walker->transform().position(), walkerGoal), 0.05f);
    EXPECT_LT(Flat(other->transform().position(), otherGoal), 0.05f);
    EXPECT_LT(Flat(standing->transform().position(), {8, 0, -8}), 0.05f);
}

TEST_F(NavAgentTest, DestinationOffTheMeshIsTheNearestPointOnIt) {
    WallLevel();
    struct Case {
        const char* what;
        Vector3 asked;
        Vector3 reached;
        float tolerance;
    };
    // The mesh keeps the agent radius (0.5) from the floor's edge and from the wall.
    const Case cases[] = {
        {"beyond the floor's edge", {12, 0, -4}, {9.5f, 0, -4}, 0.25f},
        {"inside the wall", {2, 1, -0.1f}, {2, 0, -0.75f}, 0.25f},
    };
    // The floor ends at x = 10, less the radius gives 9.5. The wall's near face is at z = -0.25,
    // less the radius gives -0.75; the asked z of -0.1 is closer to that face than to the far one.
    // The tolerance leaves room for the coarseness of the mesh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent* agent = Agent("Bot", {2, 0, -4});
        ASSERT_TRUE(agent->SetDestination(c.asked));
        EXPECT_LT(Flat(agent->destination(), c.reached), c.tolerance);
        Run(10);
        // Compared with the agent's own destination, not the table's, so the looser tolerance of
        // the mesh doesn't hide a sloppy arrival.
        EXPECT_LT(Flat(agent->transform().position(), agent->destination()), 0.05f);
        // The rows share one level, and the agent must not stand in the next one's starting place.
        Destroy(&agent->gameObject());
    }
}

TEST_F(NavAgentTest, StopFlagHoldsTheAgentAndReleasesItOnItsPath) {
    WallLevel();
    NavMeshAgent* agent = Agent("Bot", {0, 0, -4});
    ASSERT_TRUE(agent->SetDestination({0, 0, 4}));
    Run(0.5f);
    agent->SetIsStopped(true);
    EXPECT_EQ(agent->velocity(), Vector3::zero()) << "stands still at once";
    Vector3 held = agent->transform().position();
    Run(1);
    // Exact equality is meant: a held agent must not creep at all.
    EXPECT_EQ(agent->transform().position(), held);
    EXPECT_TRUE(agent->hasPath());
    // No new destination is given. The path was kept during the stop, and clearing the flag is
    // enough to finish the walk.
    agent->SetIsStopped(false);
    Run(15);
    EXPECT_LT(Flat(agent->transform().position(), {0, 0, 4}), 0.05f);
}

TEST_F(NavAgentTest, DisabledOrOffMeshAgentsIgnoreRequestsQuietly) {
    NavMeshAgent* early = Agent("Early", {4, 0, -4});
    EXPECT_FALSE(early->isOnNavMesh()) << "no mesh yet";
    // With no mesh the request is refused rather than kept for later.
    EXPECT_FALSE(early->SetDestination({4, 0, 4}));
    WallLevel();
    EXPECT_TRUE(early->isOnNavMesh()) << "placed by the build";

    NavMeshAgent* dying = Agent("Dying", {-4, 0, -4});
    NavMeshAgent* far = nullptr;
    {
        // This capture takes in the one error of placing an agent far outside the floor and ends
        // with its block, so the next capture starts empty and can demand silence.
        LogCapture log;
        far = Agent("Far", {60, 0, 60});
        EXPECT_EQ(log.Errors().size(), 1u) << "placing it failed, once";
    }
    LogCapture log;
    ASSERT_TRUE(dying->SetDestination({-4, 0, 4}));
    dying->SetIsStopped(false);
    dying->SetEnabled(false);
    for (NavMeshAgent* a : {dying, far}) {
        SCOPED_TRACE(a->gameObject().name());
        Vector3 at = a->transform().position();
        EXPECT_FALSE(a->isOnNavMesh());
        EXPECT_FALSE(a->SetDestination({0, 0, 4}));
        // The flag doesn't stick on an agent that is off the mesh: it still reads false
        // afterwards.
        a->SetIsStopped(true);
        EXPECT_FALSE(a->isStopped());
        a->ResetPath();
        EXPECT_FALSE(a->hasPath());
        Run(0.5f);
        EXPECT_EQ(a->transform().position(), at);
        EXPECT_EQ(a->velocity(), Vector3::zero());
    }
    // Holds for the whole stretch since the capture began, including the frames run for both
    // agents.
    EXPECT_TRUE(log.Lines().empty());

    // Warp brings an enabled agent onto the mesh; a disabled one stays put.
    EXPECT_FALSE(dying->Warp({-4, 0, 4}));
    ASSERT_TRUE(far->Warp({6, 0, 6}));
    EXPECT_TRUE(far->isOnNavMesh());
    // At x = 6 the way is straight, since the wall ends at 5 and the radius adds 0.5. The agent
    // that failed to be placed at first works normally once it has been warped.
    ASSERT_TRUE(far->SetDestination({6, 0, -6}));
    Run(5);
    EXPECT_LT(Flat(far->transform().position(), {6, 0, -6}), 0.05f);
}
