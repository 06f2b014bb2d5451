#pragma once
#include <type_traits>

#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace game {

// What the player, the boss and defenders can attack: plants, the boss, defenders.
class IAttackable {
public:
    virtual ~IAttackable() = default;
    // Lowers the health, raises OnDamage, and dies when the health is then 0 or less.
    virtual void ApplyDamage(float damage) = 0;
    virtual void Dead() = 0;
    virtual bool IsDead() const = 0;
    virtual engine::Transform* GetTransform() = 0;
    virtual float GetStartHealth() const = 0;
    virtual float GetCurrentHealth() const = 0;

    engine::Event<IAttackable> OnDead;
    engine::Event<IAttackable> OnDamage;

    // Ends when the target is freed: whoever keeps a target checks it before touching it again.
    engine::LifeWatch AttackableLife() const { return _attackableLife.Watch(); }

protected:
    // Each kind of target raises the events above itself.
    template <class... A>
    static void Raise(engine::Event<IAttackable, A...>& event, std::type_identity_t<A>... args) {
        event.Raise(args...);
    }

private:
    engine::Lifetime _attackableLife;
};

} // namespace game
