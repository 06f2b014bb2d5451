// Building the mesh from flagged colliders and primitive meshes, and what happens without walkable ground.
#include "NavigationFixture.h"

#include "engine/core/Debug.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/render/MeshRenderer.h"

#include <chrono>
#include <functional>
#include <thread>

using namespace nav_test;

namespace {

// Adds sources whose shape the test chooses, and a probe of the mesh. The members are public so
// that the level-building lambdas can call them through a reference.
class NavSurfaceTest : public NavigationFixture {
public:
    // The object has an area but no shape yet: the caller adds the collider or mesh renderer
    // before the build.
    GameObject* Flagged(const char* name, Vector3 position, Vector3 scale, NavMeshArea area) {
        GameObject* go = scene().CreateGameObject(name);
        go->transform().SetPosition(position);
        go->transform().SetLocalScale(scale);
        go->AddComponent<NavMeshSource>()->area = area;
        return go;
    }
    // True if the current mesh comes within 0.2 of the point, so a probe reaches a little past p.
    // It asks the global NavMesh, whichever surface supplied it.
    static bool Walkable(Vector3 p) {
        NavMeshHit hit;
        return static_cast<bool>(NavMesh::SamplePosition(p, 0.2f, hit));
    }
};

} // namespace

TEST_F(NavSurfaceTest, BuildsFromCollidersAndPrimitiveMeshes) {
    using Make = std::function<void(NavSurfaceTest&)>;
    // One level per row: a floor, an obstacle at the origin and the size from which the loop
    // derives its probe points.
    struct Case {
        const char* what;
        Make floor;
        Make obstacle;
        // Half the obstacle's width along x, around the origin, and the height of its top.
        float halfWidth;
        float top;
    };
    const Make boxFloor = [](NavSurfaceTest& t) { t.Floor(); };
    // Scaled by 2 so that the plane reaches the open-floor probe at (-8, 0, 8).
    const Make planeFloor = [](NavSurfaceTest& t) {
        t.Flagged("Plane", {}, {2, 1, 2}, NavMeshArea::Walkable)->AddComponent<MeshRenderer>()->mesh =
            PrimitiveMesh::Plane;
    };
    const Case cases[] = {
        {"box collider on a box collider", boxFloor,
         [](NavSurfaceTest& t) {
             t.Obstacle({}, {2, 2, 2});
         },
         1, 2},
        // Low and wide enough that its top, once called walkable, would keep an area of its own.
        {"low box, under the climb height", boxFloor,
         [](NavSurfaceTest& t) {
             t.Obstacle({}, {5, 0.2f, 5});
         },
         2.5f, 0.2f},
        {"mat barely above the ground", boxFloor,
         [](NavSurfaceTest& t) {
             // The mat is lower than the probe's reach of 0.2, so a walkable patch on its top
             // would also show up in the probes at y = 0.
             t.Obstacle({}, {5, 0.06f, 5});
         },
         2.5f, 0.06f},
        {"sphere collider on a plane mesh", planeFloor,
         [](NavSurfaceTest& t) {
             t.Flagged("Ball", {0, 1, 0}, {2, 2, 2}, NavMeshArea::Obstacle)->AddComponent<SphereCollider>();
         },
         1, 2},
        {"turned capsule collider", boxFloor,
         [](NavSurfaceTest& t) {
             GameObject* go = t.Flagged("Log", {0, 0.5f, 0}, {1, 1, 1}, NavMeshArea::Obstacle);
             // Lays the capsule's long axis along x, so its height of 3 becomes a half width of
             // 1.5.
             go->transform().SetEulerAngles({0, 0, 90});
             auto* c = go->AddComponent<CapsuleCollider>();
             c->SetRadius(1);
             c->SetHeight(3);
         },
         1.5f, 1},
        {"cylinder mesh", planeFloor,
         [](NavSurfaceTest& t) {
             t.Flagged("Post", {0, 1, 0}, {2, 1, 2}, NavMeshArea::Obstacle)
                 ->AddComponent<MeshRenderer>()
                 ->mesh = PrimitiveMesh::Cylinder;
         },
         1, 2},
        {"box mesh with a trigger zone, which is no geometry", boxFloor,
         [](NavSurfaceTest& t) {
             GameObject* go = t.Flagged("Shop", {0, 1, 0}, {2, 2, 2}, NavMeshArea::Obstacle);
             go->AddComponent<MeshRenderer>()->mesh = PrimitiveMesh::Box;
             // The zone is wider than the mesh it surrounds. If triggers counted, the blocked area
             // would spread well past the half width of 1 given below.
             auto* zone = go->AddComponent<BoxCollider>();
             zone->SetSize({4, 1, 4});
             zone->SetIsTrigger(true);
         },
         1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous row's level and clears the surface pointer, so that Build makes a new
        // surface in the new scene.
        NewEngine();
        c.floor(*this);
        c.obstacle(*this);
        Build();
        // Nothing on the obstacle nor within the agent radius (0.5) of it; open floor beyond.
        EXPECT_FALSE(Walkable({0, 0, 0}));
        EXPECT_FALSE(Walkable({0, c.top, 0})) << "on top";
        EXPECT_FALSE(Walkable({c.halfWidth * 0.5f, 0, 0}));
        // For a half width of 2.5 this probes at 2.6 and reaches to 2.8, still short of 3.0, where
        // the agent's centre may first stand. The next probe, at 4.0, is well clear.
        EXPECT_FALSE(Walkable({c.halfWidth + 0.1f, 0, 0}));
        EXPECT_TRUE(Walkable({c.halfWidth + 1.5f, 0, 0}));
        EXPECT_TRUE(Walkable({-8, 0, 8}));
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -c.halfWidth - 2}, {0, 0, c.halfWidth + 2}, path));
        EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
        // A straight path has just its start and end; a third corner means it bends round the
        // obstacle.
        EXPECT_GE(path.corners().size(), 3u) << "around, not through";
    }
}

TEST_F(NavSurfaceTest, NothingWalkableKeepsThePreviousMesh) {
    GameObject* floor = Floor();
    Build();
    NavMeshAgent* agent = Agent("Bot", {0, 0, -4});

    // With the floor inactive, the obstacle is the only source left, and an obstacle alone gives
    // no ground.
    floor->SetActive(false);
    Obstacle({}, {2, 2, 2});
    LogCapture log;
    EXPECT_FALSE(surface->Build());
    EXPECT_EQ(log.Errors().size(), 1u);
    // The new obstacle covers the origin, so finding mesh there proves that the one built before
    // it is still in use.
    EXPECT_TRUE(Walkable({0, 0, 0}));
    EXPECT_TRUE(agent->SetDestination({0, 0, 4}));
}

TEST_F(NavSurfaceTest, DisablingTheSurfaceTakesItsMeshAway) {
    Floor();
    Build();
    NavMeshAgent* agent = Agent("Bot", {0, 0, -4});
    ASSERT_TRUE(agent->SetDestination({0, 0, 4}));

    // Nothing steps between this call and the checks, so the mesh has to go at once, not at the
    // next frame.
    surface->SetEnabled(false);
    EXPECT_FALSE(Walkable({0, 0, 0}));
    EXPECT_FALSE(agent->isOnNavMesh());
    Vector3 at = agent->transform().position();
    // Ten frames in which an agent with a destination but no mesh must stand exactly still.
    Run(0.2f);
    EXPECT_EQ(agent->transform().position(), at);

    surface->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    // SetDestination is not called again: the agent resumes with the one given before the surface
    // was disabled.
    Run(5);
    EXPECT_LT(Flat(agent->transform().position(), {0, 0, 4}), 0.05f) << "the destination was kept";
}

TEST_F(NavSurfaceTest, ABackgroundBuildIsSwappedInBetweenFramesAndAgentsWaitForIt) {
    Floor();
    // Created by hand because the fixture's Build would also run a blocking build, and this test
    // needs to start with no mesh.
    surface = scene().CreateGameObject("Level")->AddComponent<NavMeshSurface>();
    NavMeshAgent* agent = Agent("Bot", {0, 0, -4});
    ASSERT_TRUE(surface->BuildInBackground());
    // However fast the worker is, this holds: a finished build is taken in by a frame, and none
    // has been stepped yet.
    EXPECT_TRUE(surface->IsBuilding());
    NavMeshPath path;
    EXPECT_EQ(NavMesh::CalculatePath({0, 0, -4}, {0, 0, 4}, path), NavStatus::Failure(NavStatus::NoMesh));
    EXPECT_FALSE(agent->isOnNavMesh()) << "waits for the mesh";
    EXPECT_TRUE(agent->SetDestination({0, 0, 4})) << "kept for the coming mesh";
    // The agent has accepted the destination but cannot have a path until there is a mesh to
    // search.
    EXPECT_TRUE(agent->pathPending());
    WaitForBuild();
    EXPECT_TRUE(surface->HasMesh());
    EXPECT_TRUE(agent->isOnNavMesh());
    Run(5);
    EXPECT_LT(Flat(agent->transform().position(), {0, 0, 4}), 0.05f)
        << "walked to the destination given early";

    // A rebuild: the old mesh serves until the new one is swapped in at the end of a frame.
    Obstacle({0, 0, 0}, {2, 2, 2});
    ASSERT_TRUE(surface->BuildInBackground());
    // Gives the worker time to finish, so that the next check can catch a swap made too early. The
    // check holds equally if the build is still running.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(Walkable({0, 0, 0})) << "no swap outside a frame";
    WaitForBuild();
    EXPECT_FALSE(Walkable({0, 0, 0}));
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavSurfaceTest, ARunThatStepsAheadOfTheWorkerMayHaveEachBuildEndInTheFrameThatStartedIt) {
    Floor();
    surface = scene().CreateGameObject("Level")->AddComponent<NavMeshSurface>();
    // This is set on the class, not on this test's engine, so it is turned off again below to keep
    // it from reaching later tests.
    NavigationWorld::SetBuildsEndInTheirFrame(true);
    ASSERT_TRUE(surface->BuildInBackground());
    // A single step with no sleep: the frame itself must wait for the worker, or the build would
    // still be running afterwards.
    engine().Step(kDt);
    NavigationWorld::SetBuildsEndInTheirFrame(false);
    EXPECT_FALSE(surface->IsBuilding());
    EXPECT_TRUE(surface->HasMesh()) << "in at the end of the first frame";
}

TEST_F(NavSurfaceTest, ALaterBuildReplacesOneStillRunningAndFailuresAreLoggedWhenItEnds) {
    GameObject* floor = Floor();
    Build();
    Obstacle({0, 0, 0}, {2, 2, 2});
    ASSERT_TRUE(surface->BuildInBackground());
    // The background build began with the floor at the origin. Moving it now makes the two results
    // tell apart: the blocking build covers x from 90 to 110.
    floor->transform().SetPosition({100, -0.5f, 0});
    Build();
    EXPECT_FALSE(surface->IsBuilding());
    // Steps frames so that a result left over from the replaced build would have its chance to be
    // swapped in.
    Run(0.2f);
    EXPECT_TRUE(Walkable({100, 0, 0})) << "the blocking build's mesh stays";
    // This point is clear of the obstacle and its 0.5 margin, so the replaced build's mesh would
    // have been walkable here.
    EXPECT_FALSE(Walkable({2, 0, 2}));

    // Walkable ground too small for the agent: found only on the worker, logged at the swap.
    floor->SetActive(false);
    // The agent radius takes 0.5 off every side, which leaves nothing of a 0.3 wide top. The box
    // is still flagged walkable, so the build is accepted and fails later.
    GameObject* step = Box("Step", {100, -0.5f, 0}, {0.3f, 1, 0.3f}, NavMeshArea::Walkable);
    LogCapture log;
    ASSERT_TRUE(surface->BuildInBackground());
    // No frame has run since the start, so even a build that has already failed has not reported
    // it.
    EXPECT_TRUE(log.Errors().empty());
    WaitForBuild();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Walkable({100, 0, 0})) << "the previous mesh stays";

    // Nothing walkable flagged at all: refused at once.
    step->SetActive(false);
    // With no walkable source there is no work to hand over: the call itself returns false and
    // logs the second error.
    EXPECT_FALSE(surface->BuildInBackground());
    EXPECT_FALSE(surface->IsBuilding());
    EXPECT_EQ(log.Errors().size(), 2u);

    // An engine that goes while a build runs stops it and waits for its thread.
    floor->SetActive(true);
    ASSERT_TRUE(surface->BuildInBackground());
    // Destroys the engine with the build possibly still running. The test passes by returning from
    // here without a hang or a crash.
    NewEngine();
}
