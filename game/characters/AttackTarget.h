#pragma once
#include "engine/core/Lifetime.h"

namespace game {

class IAttackable;
class PlantSeedBase;

// A target a character has chosen, watched each time it is read. It reads as gone once its object is
// destroyed or switched off (a plant back in its row's pool, a defender sent away), once it counts as dead,
// or once it is harvested: every way a target can leave, whether or not it raised the OnDead its attackers
// hear.
class AttackTarget {
public:
    AttackTarget() = default;
    explicit AttackTarget(IAttackable* target);

    // The target while it is there to attack; null once it is gone (or none was chosen).
    IAttackable* Get() const;
    // A target was chosen, whether or not it is gone since.
    bool Held() const { return _target != nullptr; }
    bool Is(const IAttackable* target) const { return _target == target; }
    void Reset() { *this = AttackTarget(); }

private:
    IAttackable* _target = nullptr;
    // Set when the target is a plant: a harvested one is gone while it still shrinks in its row.
    const PlantSeedBase* _plant = nullptr;
    engine::LifeWatch _life;
};

} // namespace game
