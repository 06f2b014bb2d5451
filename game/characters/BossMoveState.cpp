/*
 * Walks the boss to its move point and passes control to the search when it gets there. A walk
 * starts in two ways, by entering the state or by a point announced through BossMovement, and both
 * end in StartMovement. The point is held as a Ref and looked up at each use, so one that has gone
 * leads to idle.
 */
#include "game/characters/BossMoveState.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "game/characters/AgentArrival.h"
#include "game/characters/BossFindState.h"
#include "game/characters/BossIdleState.h"
#include "game/characters/BossMovement.h"
#include "game/characters/DeathState.h"
#include "game/characters/StateMachineData.h"
#include "game/frame/AnimationsController.h"
#include "game/frame/IAttackable.h"

namespace game {

BossMoveState::BossMoveState(StateMachine* stateMachine, const MoveStateData& moveStateData,
                             AnimationsController* animationsController, engine::NavMeshAgent* agent,
                             engine::Transform* playerGardensCenterPoint, BossMovement* bossMovement,
                             IAttackable* thisAttackable)
    : State(stateMachine), _data(moveStateData), _animationsController(animationsController), _agent(agent),
      _currentMovePoint(playerGardensCenterPoint),
      _newMovePoint(bossMovement->OnNewMovePointSet.Connect(
          [this](engine::Transform* movePoint) { OnNewMovePointSet(movePoint); })),
      _ownDeath(thisAttackable->OnDead.Connect([stateMachine] { stateMachine->SetState<DeathState>(); })) {
    // Set once on the agent the states share, so the values are not limited to the time this state
    // is current.
    agent->SetSpeed(_data.AgentSpeed);
    agent->SetAngularSpeed(_data.AgentAngularSpeed);
    agent->SetStoppingDistance(_data.AgentStoppingDistance);
}

void BossMoveState::OnNewMovePointSet(engine::Transform* movePoint) {
    // A dead boss walks nowhere.
    if (_stateMachine->InFinalState()) return;
    _currentMovePoint = movePoint;
    StartMovement();
}

void BossMoveState::StartMovement() {
    engine::Transform* point = _currentMovePoint.Get();
    if (!point) {
        _stateMachine->SetState<BossIdleState>();
        return;
    }
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    // Idle and an arrival in the find state leave the agent stopped; without this it would get a
    // destination and stay put.
    agent->SetIsStopped(false);
    _animationsController->SwitchAnimatorStateWithoutDelay(_data.MoveStateAnimationData, true);
    // The position is read once here, while UpdateState measures arrival against where the point
    // stands at that moment.
    agent->SetDestination(point->position());
}

void BossMoveState::EnterState() { StartMovement(); }

void BossMoveState::UpdateState() {
    engine::NavMeshAgent* agent = _agent.Get();
    engine::Transform* point = _currentMovePoint.Get();
    if (!agent) return;
    // A point gone while the boss walks to it is no point at all.
    if (!point) {
        _stateMachine->SetState<BossIdleState>();
        return;
    }
    if (AgentArrival::HasArrived(*agent, point->position())) {
        // Switched off before the search state is entered: that state turns the same animation on
        // when it finds a target at once, and the other order would cancel it.
        _animationsController->SwitchAnimatorStateWithoutDelay(_data.MoveStateAnimationData, false);
        _stateMachine->SetState<BossFindState>();
    }
}

} // namespace game
