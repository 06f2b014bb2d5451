// The characters' arrival test on a real navigation mesh: reachable targets, targets the mesh cannot reach
// exactly, and a target on ground the agent cannot walk to.
#include "game/characters/AgentArrival.h"
#include "tests/engine/navigation/NavigationFixture.h"

using namespace nav_test;
using game::AgentArrival;

namespace {

class AgentArrivalTest : public NavigationFixture {
public:
    // A 20 x 20 floor with a 2 m block at z = 5, and a separate pad 30 m off that no path reaches.
    void Level() {
        Floor();
        Obstacle({0, 0, 5}, {2, 2, 2});
        Floor(4, 4, {30, 0, 0});
        Build();
    }
};

} // namespace

TEST_F(AgentArrivalTest, ArrivesWithinItsStoppingDistanceOrAtRestAtTheEndOfACompletePath) {
    struct Case {
        const char* what;
        Vector3 target;
        bool withinStoppingDistance;
        bool arrived;
    } cases[] = {
        {"on the mesh", {4, 0, 0}, true, true},
        {"inside an obstacle", {0, 1, 5}, false, true},
        {"above the mesh", {-4, 3, 0}, false, true},
        {"on ground no path reaches", {30, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewEngine();
        Level();
        NavMeshAgent* agent = Agent("Walker", {0, 0, -5});
        agent->SetStoppingDistance(0.5f);
        ASSERT_TRUE(agent->SetDestination(c.target));
        EXPECT_FALSE(AgentArrival::HasArrived(*agent, c.target)) << "standing still before the first move";

        bool arrivedEarly = false;
        int restFrames = 0;
        Run(20, [&] {
            restFrames = AgentArrival::IsAgentMoving(*agent) ? 0 : restFrames + 1;
            // Only the stopping distance may count while the agent still brakes.
            if (restFrames == 0 && AgentArrival::HasArrived(*agent, c.target) &&
                !AgentArrival::IsWithinStoppingDistance(*agent, c.target))
                arrivedEarly = true;
            return restFrames < 5;
        });
        ASSERT_EQ(restFrames, 5) << "the agent came to rest";
        EXPECT_FALSE(arrivedEarly);
        EXPECT_EQ(AgentArrival::IsWithinStoppingDistance(*agent, c.target), c.withinStoppingDistance);
        EXPECT_EQ(AgentArrival::HasArrived(*agent, c.target), c.arrived);
    }
}

TEST_F(AgentArrivalTest, StandingAtTheEndOfTheLastPathIsNoArrivalAtTheNextTarget) {
    Level();
    NavMeshAgent* agent = Agent("Walker", {0, 0, -5});
    agent->SetStoppingDistance(0.5f);
    const Vector3 block{0, 1, 5};
    ASSERT_TRUE(agent->SetDestination(block));
    Run(20, [&] { return !AgentArrival::IsAtPathEnd(*agent); });
    ASSERT_TRUE(AgentArrival::IsAtPathEnd(*agent));

    const Vector3 next{-6, 0, -6};
    ASSERT_TRUE(agent->SetDestination(next));
    EXPECT_FALSE(AgentArrival::HasArrived(*agent, next)) << "its path is still to be searched";
    engine().Step(kDt);
    EXPECT_TRUE(AgentArrival::IsAgentMoving(*agent));
    EXPECT_FALSE(AgentArrival::HasArrived(*agent, next));
}
