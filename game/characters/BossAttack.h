#pragma once
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace game {

class IAttackable;
class StateMachine;

// The boss's current attack target, shared by its states: handing one over makes the attack state current.
// It listens to that one target's death only, and lets go of it when the target dies, when another is
// handed over and when the boss dies, so a later death of a reused object (a plant planted again) never
// reaches it.
class BossAttack {
public:
    explicit BossAttack(StateMachine* stateMachine);
    virtual ~BossAttack() = default;

    void SetAttackTarget(IAttackable* attackableTarget);
    // Switches the machine to the attack state.
    virtual void OnAttackTargetSetted();
    void CurrentAttackTargetDead();
    // Lets go of the target's death (the boss died).
    void Release() { _targetDead.Release(); }

    engine::Event<BossAttack, IAttackable*> OnAttackTargetSet;
    engine::Event<BossAttack> OnCurrentTargetDead;

private:
    StateMachine* _stateMachine;
    engine::Subscription _targetDead;
};

} // namespace game
