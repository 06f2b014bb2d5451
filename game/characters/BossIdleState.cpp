/*
 * Holds the agent still and adds up frame time until the idle delay is reached, then makes the
 * move state current, which walks to the point it keeps.
 */
#include "game/characters/BossIdleState.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "game/characters/BossMoveState.h"
#include "game/characters/DeathState.h"
#include "game/characters/StateMachineData.h"
#include "game/frame/AnimationsController.h"
#include "game/frame/IAttackable.h"

namespace game {

BossIdleState::BossIdleState(StateMachine* stateMachine, const IdleStateData& data,
                             AnimationsController* animationsController, engine::NavMeshAgent* agent,
                             IAttackable* thisAttackable)
    : State(stateMachine), _idleStateData(data), _agent(agent), _animationsController(animationsController),
      _ownDeath(thisAttackable->OnDead.Connect([stateMachine] { stateMachine->SetState<DeathState>(); })) {}

void BossIdleState::EnterState() {
    // The same state object is entered again and again; without this reset a second wait would end
    // on its first frame.
    _idleDelayCounter = 0;
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetIsStopped(true);
    _animationsController->SwitchAnimatorStateWithoutDelay(_idleStateData.IdleAnimationStateData, false);
}

void BossIdleState::UpdateState() {
    _idleDelayCounter += engine::Time::deltaTime();
    // With a delay of 1 and frames of 0.4 seconds the counter reads 0.4, 0.8, 1.2, so the third
    // frame leaves.
    if (_idleDelayCounter >= _idleStateData.AgentIdleDelay) _stateMachine->SetState<BossMoveState>();
}

} // namespace game
