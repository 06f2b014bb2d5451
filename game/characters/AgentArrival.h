#pragma once
#include "engine/math/Vector.h"

namespace engine {
class NavMeshAgent;
} // namespace engine

namespace game {

// Whether a character's navigation agent has got where it was sent: the one test of bots, defenders and the
// boss. Two ways count. It stands within its stopping distance of the target; or it has come to rest at the
// end of a complete path. The second is for targets the mesh cannot reach exactly (a point inside an
// obstacle, a point above the mesh): the agent walks to the mesh point nearest the target and stops there,
// farther off than its stopping distance, and would otherwise wait for an arrival that never comes. A path
// that ends short of its target (partial: the target lies on ground it cannot reach) is no arrival.
class AgentArrival {
public:
    // Slower than this, in metres per second, an agent stands still.
    static constexpr float kMovingSpeed = 0.00001f;

    // Its velocity's squared length is not below kMovingSpeed squared (in single precision).
    static bool IsAgentMoving(const engine::NavMeshAgent& agent);
    // Within the stopping distance of `target`, measured in three dimensions.
    static bool IsWithinStoppingDistance(const engine::NavMeshAgent& agent, engine::Vector3 target);
    // At rest at the end of a complete path, with no search pending (a new destination is not reached by
    // standing at the end of the old one).
    static bool IsAtPathEnd(const engine::NavMeshAgent& agent);
    // Either of the two.
    static bool HasArrived(const engine::NavMeshAgent& agent, engine::Vector3 target);
};

} // namespace game
