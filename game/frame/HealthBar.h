#pragma once
#include "engine/core/Event.h"
#include "game/frame/IAttackable.h"
#include "game/frame/Screen_UI.h"

namespace engine {
class Image;
}

namespace game {

// The boss's health bar: follows one target's damage with a fill tween.
class HealthBar : public Screen_UI {
public:
    void Activate() { Show(); }
    void Deactivate() { Hide(); }
    // Full bar for the new target; the previous target is let go and its fill tween stopped.
    void Setup(IAttackable* attackable);
    void UpdateBar();

    template <class F>
    static void DeclareFields(F& f) {
        f.template Inherit<Screen_UI>()
            .Field("fillImage", &HealthBar::fillImage)
            .Field("healthBarTweenData", &HealthBar::healthBarTweenData);
    }

private:
    void Release();

    engine::Ref<engine::Image> fillImage;
    TweenData healthBarTweenData;
    IAttackable* _currentAttackTarget = nullptr;
    engine::LifeWatch _targetLife;
    engine::Subscription _damage;
    engine::TweenHandle _fill;
};

} // namespace game
