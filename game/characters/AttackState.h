#pragma once
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/frame/StateMachine.h"

namespace engine {
class AudioSource;
class NavMeshAgent;
class ParticleSystem;
} // namespace engine

namespace game {

class AnimationsController;
class DefenderAttack;
class IAttackable;
struct AttackStateData;
struct MoveStateData;

// A defender fighting its target (a boss): it chases it and, once it has spent AttackDelay seconds in
// reach, strikes; the strike lands the trigger's StateDuration later. When the target it holds dies it walks
// again (MoveState); the death of a target it held before changes nothing.
class AttackState : public State {
public:
    AttackState(StateMachine* stateMachine, const AttackStateData& attackStateData, DefenderAttack* attack,
                AnimationsController* controller, engine::NavMeshAgent* agent, const MoveStateData& moveStateData,
                IAttackable* thisAttackable, engine::ParticleSystem* attackEffect, engine::AudioSource* source);

    void EnterState() override;
    void UpdateState() override;

    // Holds the target and listens to its death, in place of the one held before.
    void SetAttackTarget(IAttackable* target);
    void OnAttackFinished();
    void OnTargetDead(const IAttackable* target);

    // The target held, while it exists.
    IAttackable* CurrentTarget() const;
    bool AttackInProcess() const { return _attackInProcess; }

private:
    const AttackStateData& _data;
    const MoveStateData& _moveStateData;
    AnimationsController* _animationsController;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::ParticleSystem> _attackEffect;
    engine::Ref<engine::AudioSource> _source;
    DefenderAttack* _attack;
    bool _attackInProcess = false;
    float _attackDelayCounter = 0;
    IAttackable* _currentTarget = nullptr;
    engine::LifeWatch _targetLife;
    engine::Subscription _targetDead;
    engine::Subscription _targetSet;
    engine::Subscription _ownDeath;
};

} // namespace game
