/*
 * Binds the bar to one target at a time: Setup drops the old subscription and tween, fills the bar
 * and subscribes to damage, and each damage event then moves the fill to the target's current
 * share of health.
 */
#include "game/frame/HealthBar.h"

#include "engine/content/Content.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(HealthBar);

void HealthBar::Release() {
    _damage.Release();
    engine::Tween::Kill(_fill);
    _currentAttackTarget = nullptr;
}

void HealthBar::Setup(IAttackable* attackable) {
    Release();
    _currentAttackTarget = attackable;
    if (fillImage) fillImage->SetFillAmount(1);
    if (!attackable) return;
    _targetLife = attackable->AttackableLife();
    _damage = attackable->OnDamage.Connect(Life(), [this] { UpdateBar(); });
}

void HealthBar::UpdateBar() {
    // The raw pointer can outlast its target, so the life watch is asked before the pointer is
    // used.
    if (!_currentAttackTarget || !_targetLife.Alive() || !fillImage) return;
    float start = _currentAttackTarget->GetStartHealth();
    // No health to measure against reads as an empty bar; the fill never leaves 0..1.
    float target = start > 0 ? std::clamp(_currentAttackTarget->GetCurrentHealth() * (1.0f / start), 0.0f, 1.0f) : 0.0f;
    engine::Tween::Kill(_fill);
    engine::Ref<engine::Image> image = fillImage;
    engine::TweenOptions o = healthBarTweenData.Options(true);
    o.owner = image->Life().Watch();
    // Starts from the fill now shown, so a hit during a running tween causes no jump.
    _fill = engine::Tween::Float(image->fillAmount(), target, healthBarTweenData.AnimationDuration,
                                 [image](float v) { image->SetFillAmount(v); }, std::move(o));
}

} // namespace game
