/*
 * Keeps one target at a time with a watch on its life and a subscription to its death, and passes
 * both events on.
 */
#include "game/characters/DefenderAttack.h"

#include "game/frame/IAttackable.h"

namespace game {

void DefenderAttack::SetAttackTarget(IAttackable* attackableTarget) {
    if (!attackableTarget) return;
    _currentAttackTarget = attackableTarget;
    _targetLife = attackableTarget->AttackableLife();
    _targetDead = attackableTarget->OnDead.Connect([this] { CurrentAttackTargetDead(); });
    // Raised after the target is stored, because a listener may read CurrentAttackTarget during
    // the call.
    OnAttackTargetSet.Raise(attackableTarget);
    OnAttackTargetSetted();
}

void DefenderAttack::CurrentAttackTargetDead() {
    _targetDead.Release();
    OnCurrentTargetDead.Raise();
}

IAttackable* DefenderAttack::CurrentAttackTarget() const {
    // The raw pointer is returned only while the watch says its object exists.
    return _targetLife.Alive() ? _currentAttackTarget : nullptr;
}

} // namespace game
