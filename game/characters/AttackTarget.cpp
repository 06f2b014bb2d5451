/*
 * Resolves a chosen target on each read by testing its lifetime, death, harvest and active state
 * in turn, caching no result.
 */
#include "game/characters/AttackTarget.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/frame/IAttackable.h"
#include "game/garden/PlantSeedBase.h"

namespace game {

AttackTarget::AttackTarget(IAttackable* target)
    : _target(target), _plant(dynamic_cast<const PlantSeedBase*>(target)),
      _life(target ? target->AttackableLife() : engine::LifeWatch{}) {}

IAttackable* AttackTarget::Get() const {
    // The life test comes before IsDead, which would otherwise be called through a pointer to a
    // destroyed object.
    if (!_target || !_life.Alive() || _target->IsDead()) return nullptr;
    if (_plant && _plant->IsHarvested()) return nullptr;
    engine::Transform* t = _target->GetTransform();
    if (!t || t->gameObject().IsDestroyed() || !t->gameObject().activeInHierarchy()) return nullptr;
    return _target;
}

} // namespace game
