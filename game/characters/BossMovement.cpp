/*
 * Hands a new point to the move state before making it current, because entering that state starts
 * a walk to whichever point it holds.
 */
#include "game/characters/BossMovement.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "game/characters/BossMoveState.h"
#include "game/frame/StateMachine.h"

namespace game {

BossMovement::BossMovement(StateMachine* stateMachine, engine::NavMeshAgent* agent)
    : _bossStateMachine(stateMachine), _agent(agent) {}

void BossMovement::SetNewMovePoint(engine::Transform* movePoint) {
    _currentMovePoint = movePoint;
    OnNewMovePointSet.Raise(movePoint);
    _bossStateMachine->SetState<BossMoveState>();
}

} // namespace game
