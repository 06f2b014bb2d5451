/*
 * Runs the boss's strikes: a target arrives through the BossAttack's event, updates count the
 * delay, and the attack animation's callback deals the damage. It steers no agent and tests no
 * distance, so the delay runs whenever a target is held and no swing is under way. Losing the
 * target, by death or otherwise, leads through OnTargetDead to BossFindState.
 */
#include "game/characters/BossAttackState.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/characters/BossAttack.h"
#include "game/characters/BossFindState.h"
#include "game/characters/BossStateMachineData.h"
#include "game/characters/DeathState.h"
#include "game/frame/AnimationsController.h"
#include "game/frame/IAttackable.h"

namespace game {

// Both attack and thisAttackable are followed here without a null test, so the caller must supply
// them.
BossAttackState::BossAttackState(StateMachine* stateMachine, const BossAttackStateData& data,
                                 AnimationsController* animationsController, engine::NavMeshAgent*,
                                 BossAttack* attack, engine::ParticleSystem* hitEffect, IAttackable* thisAttackable,
                                 engine::AudioSource* attackSource)
    : State(stateMachine), _data(data), _animationsController(animationsController), _hitEffect(hitEffect),
      _source(attackSource), _self(thisAttackable),
      _attackTargetSet(attack->OnAttackTargetSet.Connect([this](IAttackable* target) { SetAttackTarget(target); })),
      _ownDeath(thisAttackable->OnDead.Connect([stateMachine] { stateMachine->SetState<DeathState>(); })) {}

void BossAttackState::SetAttackTarget(IAttackable* target) {
    _currentTarget = AttackTarget(target);
    _targetDead = target ? target->OnDead.Connect([this] { OnTargetDead(); }) : engine::Subscription{};
}

void BossAttackState::EnterState() { _attackDelayCounter = 0; }

void BossAttackState::UpdateState() {
    // A target that left without dying (harvested, dug up, back in a pool, sent away) is dead to the boss.
    if (_currentTarget.Held() && !_currentTarget.Get()) {
        OnTargetDead();
        return;
    }
    if (!_currentTarget.Held() || _attackInProcess) return;
    _attackDelayCounter += engine::Time::deltaTime();
    if (_attackDelayCounter < _data.AttackDelay) return;
    _attackInProcess = true;
    // The callback can come after this state is destroyed, so it carries a watch and touches the
    // state only while that reads alive.
    engine::LifeWatch life = _life.Watch();
    _animationsController->SwitchAnimatorState(_data.AttackAnimationStateData, [this, life] {
        if (life.Alive()) OnAttackFinished();
    });
}

void BossAttackState::OnAttackFinished() {
    // A swing that ends after the boss died lands nothing, and sounds and shows nothing.
    if (_self->IsDead()) return;
    if (engine::AudioSource* source = _source.Get(); source && _data.AttackClip) source->PlayOneShot(_data.AttackClip);
    // Cleared ahead of ApplyDamage, which may raise the target's OnDead and so change the state
    // before returning.
    _attackInProcess = false;
    _attackDelayCounter = 0;
    if (engine::ParticleSystem* effect = _hitEffect.Get()) effect->Play();
    // If the target's loss was already handled mid-swing, none is held, neither branch runs and
    // the swing simply ends.
    if (IAttackable* target = _currentTarget.Get()) {
        target->ApplyDamage(_data.Damage);
    } else if (_currentTarget.Held()) {
        // It left during the swing without a death the boss heard: this swing deals nothing.
        OnTargetDead();
    }
}

void BossAttackState::OnTargetDead() {
    // The target is dropped before the switch; if it stayed held, the next update here would find
    // it gone and report it again.
    _targetDead.Release();
    _currentTarget.Reset();
    _stateMachine->SetState<BossFindState>();
}

void BossAttackState::Release() {
    _targetDead.Release();
    _currentTarget.Reset();
}

} // namespace game
