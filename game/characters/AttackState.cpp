/*
 * Runs a defender's fight as a loop: an update sends the agent to the target's current position,
 * counts the delay once it is there, and starts the attack animation, whose callback lands the
 * blow. Targets come in through the DefenderAttack's event. Two death events lead out: its own to
 * DeathState, the held target's to MoveState. _attackInProcess stays set from a swing's start to
 * its callback, so updates in between neither steer nor count.
 */
#include "game/characters/AttackState.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/AgentArrival.h"
#include "game/characters/DeathState.h"
#include "game/characters/DefenderAttack.h"
#include "game/characters/MoveState.h"
#include "game/characters/StateMachineData.h"
#include "game/frame/AnimationsController.h"
#include "game/frame/IAttackable.h"

namespace game {

AttackState::AttackState(StateMachine* stateMachine, const AttackStateData& attackStateData, DefenderAttack* attack,
                         AnimationsController* controller, engine::NavMeshAgent* agent,
                         const MoveStateData& moveStateData, IAttackable* thisAttackable,
                         engine::ParticleSystem* attackEffect, engine::AudioSource* source)
    : State(stateMachine), _data(attackStateData), _moveStateData(moveStateData), _animationsController(controller),
      _agent(agent), _attackEffect(attackEffect), _source(source), _attack(attack) {
    if (thisAttackable)
        _ownDeath = thisAttackable->OnDead.Connect([this] { _stateMachine->SetState<DeathState>(); });
    _targetSet = attack->OnAttackTargetSet.Connect([this](IAttackable* target) { SetAttackTarget(target); });
}

// _currentTarget is a raw pointer that may outlive its object, so read it through here before
// following it.
IAttackable* AttackState::CurrentTarget() const { return _targetLife.Alive() ? _currentTarget : nullptr; }

void AttackState::SetAttackTarget(IAttackable* target) {
    _currentTarget = target;
    _targetLife = target ? target->AttackableLife() : engine::LifeWatch{};
    // The handler captures the target it was connected for, which lets OnTargetDead tell whose
    // death it hears.
    _targetDead = target ? target->OnDead.Connect([this, target] { OnTargetDead(target); }) : engine::Subscription{};
}

// A swing still under way is not cancelled: _attackInProcess keeps its value and holds off the
// next one until the callback.
void AttackState::EnterState() { _attackDelayCounter = 0; }

void AttackState::UpdateState() {
    IAttackable* target = CurrentTarget();
    engine::NavMeshAgent* agent = _agent.Get();
    if (!target || _attackInProcess || !agent) return;
    engine::Transform* targetTransform = target->GetTransform();
    if (!targetTransform) return;
    const engine::Vector3 position = targetTransform->position();
    // Renewed every frame, and before the reach test, so that the end of an earlier walk is no reach here.
    agent->SetDestination(position);
    if (!AgentArrival::HasArrived(*agent, position)) {
        agent->SetIsStopped(false);
        _animationsController->SwitchAnimatorStateWithoutDelay(_moveStateData.MoveStateAnimationData, true);
        return;
    }
    _animationsController->SwitchAnimatorStateWithoutDelay(_moveStateData.MoveStateAnimationData, false);
    // Time counts in reach only; a chase pauses it.
    _attackDelayCounter += engine::Time::deltaTime();
    // With a delay of 1 and frames of 0.25 seconds, the fourth frame in reach starts the swing.
    if (_attackDelayCounter < _data.AttackDelay) return;
    _attackInProcess = true;
    _animationsController->SwitchAnimatorState(_data.AttackAnimationStateData, [this] { OnAttackFinished(); });
}

void AttackState::OnAttackFinished() {
    const auto& clips = _data.AttackClips;
    if (!clips.empty())
        if (engine::AudioSource* source = _source.Get())
            source->PlayOneShot(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
    // Both are reset before the damage, because a killing blow that raises OnDead within
    // ApplyDamage changes the state from inside this call.
    _attackInProcess = false;
    _attackDelayCounter = 0;
    if (engine::ParticleSystem* effect = _attackEffect.Get()) effect->Play();
    // Looked up afresh, as the target may have died or been destroyed during the swing. Reach is
    // not tested again, so one that moved off is still hit.
    if (IAttackable* target = CurrentTarget(); target && !target->IsDead()) target->ApplyDamage(_data.Damage);
}

void AttackState::OnTargetDead(const IAttackable* target) {
    // Only the target held now: one given before (another boss) dies without taking the defender away.
    if (!_currentTarget || target != _currentTarget) return;
    _targetDead.Release();
    _currentTarget = nullptr;
    _targetLife = engine::LifeWatch{};
    _stateMachine->SetState<MoveState>();
}

} // namespace game
