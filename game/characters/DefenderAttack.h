#pragma once
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Subscription.h"

namespace game {

class IAttackable;

// A defender's attack target. Setting one announces it (the defender switches to its attack state, which
// takes the target); the defender listens to the death of its current target only, so the death of a
// target it was given before (another boss) never reaches it.
class DefenderAttack {
public:
    virtual ~DefenderAttack() = default;

    void SetAttackTarget(IAttackable* attackableTarget);
    // Called last by SetAttackTarget.
    virtual void OnAttackTargetSetted() {}
    // The current target died: stops listening to it and says so.
    void CurrentAttackTargetDead();

    // The target last set, while it exists (it is not cleared when it dies).
    IAttackable* CurrentAttackTarget() const;

    engine::Event<DefenderAttack, IAttackable*> OnAttackTargetSet;
    engine::Event<DefenderAttack> OnCurrentTargetDead;

private:
    IAttackable* _currentAttackTarget = nullptr;
    engine::LifeWatch _targetLife;
    engine::Subscription _targetDead;
};

} // namespace game
