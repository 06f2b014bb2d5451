/*
 * Sends the agent to a point and, on each Tick, sets the walk animation from whether the agent
 * moves and then tests for arrival. A point is held from SetNewMovePoint until its arrival is
 * raised, after which Tick has nothing to report until another is set.
 */
#include "game/characters/BotMovement.h"

#include <cmath>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "game/characters/AgentArrival.h"

namespace game {

BotMovement::BotMovement(const BotMovementSettings& settings, engine::NavMeshAgent* agent,
                         AnimationsController* animationsController)
    : _settings(&settings), _animationsController(animationsController), _navMeshAgent(agent) {
    // With no agent the bot counts as neither moving nor arrived, so no arrival is raised.
    if (!agent) return;
    agent->SetSpeed(settings.MovementSpeed);
    agent->SetAngularSpeed(settings.AngleSpeed);
    agent->SetStoppingDistance(settings.StopDistance);
}

void BotMovement::SetNewMovePoint(engine::Transform* target) {
    _currentMovePoint = target;
    engine::NavMeshAgent* agent = _navMeshAgent.Get();
    // A null target clears the held point but leaves the agent's destination as it is.
    if (agent && target) agent->SetDestination(target->position());
}

bool BotMovement::IsAgentMoving() const {
    engine::NavMeshAgent* agent = _navMeshAgent.Get();
    return agent && AgentArrival::IsAgentMoving(*agent);
}

bool BotMovement::IsBotOnPosition(engine::Transform* target) const {
    engine::NavMeshAgent* agent = _navMeshAgent.Get();
    return agent && target && AgentArrival::HasArrived(*agent, target->position());
}

void BotMovement::Tick() {
    if (_animationsController)
        _animationsController->SwitchAnimatorStateWithoutDelay(_settings->MoveStateData, IsAgentMoving());
    engine::Transform* point = _currentMovePoint.Get();
    if (!point || !IsBotOnPosition(point)) return;
    // Forgotten first: a handler that sends the bot on again keeps its new point.
    _currentMovePoint = nullptr;
    OnMovePointReached.Raise(point);
}

} // namespace game
