/*
 * Passes a new target to the listeners of OnAttackTargetSet, then switches the machine, and
 * reports that target's death as OnCurrentTargetDead.
 */
#include "game/characters/BossAttack.h"

#include "game/characters/BossAttackState.h"
#include "game/frame/IAttackable.h"
#include "game/frame/StateMachine.h"

namespace game {

BossAttack::BossAttack(StateMachine* stateMachine) : _stateMachine(stateMachine) {}

void BossAttack::SetAttackTarget(IAttackable* target) {
    _targetDead = target ? target->OnDead.Connect([this] { CurrentAttackTargetDead(); }) : engine::Subscription{};
    // Raised before the switch, so BossAttackState already holds the target when it is entered.
    OnAttackTargetSet.Raise(target);
    OnAttackTargetSetted();
}

void BossAttack::OnAttackTargetSetted() { _stateMachine->SetState<BossAttackState>(); }

void BossAttack::CurrentAttackTargetDead() {
    _targetDead.Release();
    OnCurrentTargetDead.Raise();
}

} // namespace game
