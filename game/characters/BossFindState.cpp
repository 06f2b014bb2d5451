/*
 * Picks the boss's next target and walks to it. Entering the state runs a search around the agent;
 * after that UpdateState either follows the held target or counts the time to the next search. On
 * arrival the target is passed to BossAttack and forgotten here. The animations controller and the
 * agent are shared with the other states, so what is switched on here has to be switched off again
 * on the way out.
 */
#include "game/characters/BossFindState.h"

#include "engine/core/Debug.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/AgentArrival.h"
#include "game/characters/BossAttack.h"
#include "game/characters/BossStateMachineData.h"
#include "game/characters/DeathState.h"
#include "game/frame/AnimationsController.h"
#include "game/frame/IAttackable.h"

namespace game {

// The death handler captures the machine and not this state, so the switch does not depend on
// which state is current.
BossFindState::BossFindState(StateMachine* stateMachine, const FindStateData& data,
                             const MoveStateData& moveStateData, engine::NavMeshAgent* agent,
                             AnimationsController* animationsController, BossMovement*, BossAttack* bossAttack,
                             IAttackable* thisAttackable)
    : State(stateMachine), _findStateData(data), _moveStateData(moveStateData),
      _animationsController(animationsController), _agent(agent), _bossAttack(bossAttack), _self(thisAttackable),
      _ownDeath(thisAttackable->OnDead.Connect([stateMachine] { stateMachine->SetState<DeathState>(); })) {}

void BossFindState::EnterState() { TryToFindPlants(); }

// The search pose would otherwise stay on while the boss walks and swings.
void BossFindState::ExitState() {
    _animationsController->SwitchAnimatorStateWithoutDelay(_findStateData.FindAnimationStateData, false);
}

void BossFindState::TryToFindPlants() {
    engine::Debug::Log("TRY TO FIND");
    // Restarted by each search, so the pause runs from the latest one, whatever caused it.
    _repeatFindCounter = 0;
    _animationsController->SwitchAnimatorStateWithoutDelay(_findStateData.FindAnimationStateData, true);
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(agent->transform().position(), _findStateData.FindRange,
                                        _findStateData.FindLayer.mask)) {
        auto* candidate = collider->gameObject().GetComponent<IAttackable>();
        // The boss is attackable too and stands inside its own search sphere.
        if (!candidate || candidate == _self) continue;
        AttackTarget watched(candidate);
        // A candidate that is already gone gives null here and does not replace a live one found
        // earlier.
        if (watched.Get()) _nearestAttackTarget = watched;
    }
    if (IAttackable* target = _nearestAttackTarget.Get()) {
        _animationsController->SwitchAnimatorStateWithoutDelay(_moveStateData.MoveStateAnimationData, true);
        // The agent may still be stopped from an idle wait or an earlier arrival, so it is
        // released before it gets a destination.
        agent->SetIsStopped(false);
        agent->SetDestination(target->GetTransform()->position());
    }
}

void BossFindState::UpdateState() {
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    // Held tells that a target was taken, Get whether it is still there; the difference separates
    // a lost target from an empty search.
    if (_nearestAttackTarget.Held()) {
        IAttackable* target = _nearestAttackTarget.Get();
        if (!target) {
            // Gone on the way (dug up, harvested, killed by someone else, sent away): search again at once.
            _nearestAttackTarget.Reset();
            TryToFindPlants();
            return;
        }
        engine::Vector3 at = target->GetTransform()->position();
        if (AgentArrival::HasArrived(*agent, at)) {
            // Forgotten before the hand-over, so coming back to this state starts with a new
            // search; the local pointer still carries the target to the next line.
            _nearestAttackTarget.Reset();
            _bossAttack->SetAttackTarget(target);
            _animationsController->SwitchAnimatorStateWithoutDelay(_moveStateData.MoveStateAnimationData, false);
            agent->SetIsStopped(true);
        } else {
            // Sent again each frame, so a target that moves is followed.
            agent->SetDestination(at);
        }
        return;
    }
    _repeatFindCounter += engine::Time::deltaTime();
    // With a duration of 2 and frames of 0.5 seconds, the fourth frame searches again.
    if (_repeatFindCounter >= _findStateData.RepeatFindDuration) TryToFindPlants();
}

} // namespace game
