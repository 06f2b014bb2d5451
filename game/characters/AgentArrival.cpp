#include "game/characters/AgentArrival.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

// An agent brakes to rest a little inside its stopping distance of the path's end; this covers the rounding
// of the last step.
constexpr float kPathEndSlack = 0.05f;

} // namespace

bool AgentArrival::IsAgentMoving(const engine::NavMeshAgent& agent) {
    return agent.velocity().SqrMagnitude() >= kMovingSpeed * kMovingSpeed;
}

bool AgentArrival::IsWithinStoppingDistance(const engine::NavMeshAgent& agent, engine::Vector3 target) {
    return engine::Vector3::Distance(agent.transform().position(), target) <= agent.stoppingDistance();
}

bool AgentArrival::IsAtPathEnd(const engine::NavMeshAgent& agent) {
    return agent.isOnNavMesh() && agent.hasPath() && !agent.pathPending() &&
           agent.pathStatus() == engine::NavMeshPathStatus::PathComplete && !IsAgentMoving(agent) &&
           agent.remainingDistance() <= agent.stoppingDistance() + kPathEndSlack;
}

bool AgentArrival::HasArrived(const engine::NavMeshAgent& agent, engine::Vector3 target) {
    return IsWithinStoppingDistance(agent, target) || IsAtPathEnd(agent);
}

} // namespace game
