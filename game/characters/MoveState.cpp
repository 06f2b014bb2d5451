/*
 * Sends the agent to a random mesh point and hands over to the plant search on arrival. EnterState
 * draws a target through GetRandomNavMeshPoint, and UpdateState repeats whatever failed, first the
 * draw and then the handing of the destination to the agent, before it tests for arrival.
 */
#include "game/characters/MoveState.h"

#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "game/characters/AgentArrival.h"
#include "game/characters/DeathState.h"
#include "game/characters/FindPlantsState.h"
#include "game/characters/StateMachineData.h"
#include "game/frame/AnimationsController.h"
#include "game/frame/IAttackable.h"

namespace game {

MoveState::MoveState(StateMachine* stateMachine, const MoveStateData& data, engine::NavMeshAgent* agent,
                     AnimationsController* animationsController, IAttackable* thisAttackable)
    : State(stateMachine), _moveStateData(data), _agent(agent), _animationsController(animationsController) {
    // Connected for as long as this object exists, so the death switches to DeathState from
    // whatever state is current.
    if (thisAttackable)
        _ownDeath = thisAttackable->OnDead.Connect([this] { _stateMachine->SetState<DeathState>(); });
    if (agent) {
        agent->SetSpeed(data.AgentSpeed);
        agent->SetAngularSpeed(data.AgentAngularSpeed);
        agent->SetStoppingDistance(data.AgentStoppingDistance);
        agent->SetAcceleration(data.Acceleration);
        _agentTransform = &agent->transform();
    }
}

void MoveState::EnterState() {
    // Undoes the stop that IdleState put on the agent.
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetIsStopped(false);
    _animationsController->SwitchAnimatorStateWithoutDelay(_moveStateData.MoveStateAnimationData, true);
    GetRandomNavMeshPoint();
}

bool MoveState::GetRandomNavMeshPoint() {
    engine::NavMeshAgent* agent = _agent.Get();
    engine::Transform* from = _agentTransform.Get();
    // Cleared first, so a failed draw leaves no old target and UpdateState draws again.
    _hasTarget = false;
    _destinationGiven = false;
    if (!agent || !from) return false;
    const engine::Vector2 range = _moveStateData.AgentMaxRandomDistance;
    engine::Vector3 unit = engine::Random::InsideUnitSphere();
    // The random vector's length is at most 1, so it shortens the drawn distance: with a range of
    // 2 to 10, a length of 0.5 and a distance of 6 the sample is taken 3 units away.
    float distance = engine::Random::Range(range.x, range.y);
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(from->position() + unit * distance, range.y, hit).succeeded())
        return false;
    _targetPosition = hit.position;
    _hasTarget = true;
    if (agent->isOnNavMesh()) _destinationGiven = agent->SetDestination(_targetPosition);
    return true;
}

void MoveState::UpdateState() {
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent || !agent->enabled()) return;
    // No point found yet (no mesh near, or none built yet): draw again rather than walk anywhere.
    if (!_hasTarget && !GetRandomNavMeshPoint()) return;
    // Retried each frame until the agent is on the mesh and accepts the target.
    if (!_destinationGiven && agent->isOnNavMesh()) _destinationGiven = agent->SetDestination(_targetPosition);
    if (AgentArrival::HasArrived(*agent, _targetPosition)) {
        _animationsController->SwitchAnimatorStateWithoutDelay(_moveStateData.MoveStateAnimationData, false);
        _stateMachine->SetState<FindPlantsState>();
    }
}

} // namespace game
