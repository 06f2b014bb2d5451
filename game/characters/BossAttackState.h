#pragma once
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/characters/AttackTarget.h"
#include "game/frame/StateMachine.h"

namespace engine {
class AudioSource;
class NavMeshAgent;
class ParticleSystem;
} // namespace engine

namespace game {

class AnimationsController;
class BossAttack;
class IAttackable;
struct BossAttackStateData;

// The boss hits its target at a fixed rhythm: a wait of AttackDelay, then a swing of the attack trigger's
// length that lands its hit as it ends, until the target dies (or leaves any other way); then it searches
// again. A swing's end comes whatever state is current, but not to a dead or destroyed boss.
class BossAttackState : public State {
public:
    BossAttackState(StateMachine* stateMachine, const BossAttackStateData& data,
                    AnimationsController* animationsController, engine::NavMeshAgent* agent, BossAttack* attack,
                    engine::ParticleSystem* hitEffect, IAttackable* thisAttackable, engine::AudioSource* attackSource);

    void EnterState() override;
    void UpdateState() override;

    // Heard from BossAttack before this state becomes current.
    void SetAttackTarget(IAttackable* target);
    // The end of a swing.
    void OnAttackFinished();
    // The target died: forget it and search again.
    void OnTargetDead();
    // Lets go of the target (the boss died): its later death reaches nothing here.
    void Release();

private:
    const BossAttackStateData& _data;
    AnimationsController* _animationsController;
    engine::Ref<engine::ParticleSystem> _hitEffect;
    bool _attackInProcess = false;
    float _attackDelayCounter = 0;
    engine::Ref<engine::AudioSource> _source;
    AttackTarget _currentTarget;
    IAttackable* _self;
    engine::Subscription _targetDead;
    engine::Subscription _attackTargetSet;
    engine::Subscription _ownDeath;
    // Swings started by this state end with it: nothing comes back to a boss that went.
    engine::Lifetime _life;
};

} // namespace game
