/*
 * A click makes the object grow from scale 1 to animationScaleFactor and shrink back, with an
 * optional sound. Awake connects the button's click event to OnButtonClick; the growing tween's
 * completion starts the shrinking one, whose completion clears _clicked and so allows the next
 * pulse.
 */
#include "game/frame/ButtonClickAnimation.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButtonClickAnimation);

void ButtonClickAnimation::Awake() {
    _button = GetComponent<engine::Button>();
    _source = GetComponent<engine::AudioSource>();
    if (_source) {
        _source->playOnAwake = false;
        _source->loop = false;
    }
    if (_button) _button->onClick.Subscribe(Life(), [this] { OnButtonClick(); });
}

void ButtonClickAnimation::OnButtonClick() {
    // Clicks during a running pulse are dropped, sound included, so two tweens do not fight over
    // the scale.
    if (_clicked) return;
    _clicked = true;
    StartAnimationClick();
    // Without an audio source there is no sound, nothing more.
    if (clickClip && _source) _source->PlayOneShot(clickClip);
}

void ButtonClickAnimation::SetScaleXY(float s) {
    // Read first so that z is written back unchanged.
    engine::Vector3 scale = transform().localScale();
    transform().SetLocalScale({s, s, scale.z});
}

void ButtonClickAnimation::StartAnimationClick() {
    // The callbacks capture this, so the tween gets this component's life as its owner.
    engine::TweenOptions o{.ease = animationEase, .onComplete = [this] { EndAnimationClick(); }, .owner = Life().Watch()};
    engine::Tween::Float(1, animationScaleFactor, animationDuration, [this](float s) { SetScaleXY(s); }, std::move(o));
}

void ButtonClickAnimation::EndAnimationClick() {
    engine::TweenOptions o{.ease = animationEase, .onComplete = [this] { _clicked = false; }, .owner = Life().Watch()};
    engine::Tween::Float(animationScaleFactor, 1, animationDuration, [this](float s) { SetScaleXY(s); }, std::move(o));
}

} // namespace game
