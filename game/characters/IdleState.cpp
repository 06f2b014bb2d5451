#include "game/characters/IdleState.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "game/characters/MoveState.h"
#include "game/characters/StateMachineData.h"
#include "game/frame/AnimationsController.h"

namespace game {

IdleState::IdleState(StateMachine* stateMachine, const IdleStateData& idleStateData,
                     AnimationsController* animationsController, engine::NavMeshAgent* agent)
    : State(stateMachine), _idleStateData(idleStateData), _animationsController(animationsController),
      _agent(agent) {}

void IdleState::EnterState() {
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetIsStopped(true);
    _animationsController->SwitchAnimatorStateWithoutDelay(_idleStateData.IdleAnimationStateData, false);
    _idleDelayCounter = 0;
}

// The wait counts whether or not the agent took the stop (one off the mesh ignores it), so a defender
// standing off the mesh still tries to walk again.
void IdleState::UpdateState() {
    if (!_agent) return;
    _idleDelayCounter += engine::Time::deltaTime();
    if (_idleDelayCounter >= _idleStateData.AgentIdleDelay) _stateMachine->SetState<MoveState>();
}

} // namespace game
