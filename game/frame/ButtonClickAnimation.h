/*
 * Holds the settings of a button's click pulse, the two components looked up in Awake and the flag
 * that keeps pulses from overlapping. OnButtonClick is the entry and leads through
 * StartAnimationClick to EndAnimationClick.
 */
#pragma once
#include "engine/assets/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Easing.h"

namespace engine {
class AudioSource;
class Button;
} // namespace engine

namespace game {

// A pulse and a click sound on a button; the button's own listeners run on every click regardless.
class ButtonClickAnimation : public engine::Component {
public:
    void Awake() override;
    void OnButtonClick();

    template <class F>
    static void DeclareFields(F& f) {
        f.Optional("clickClip", &ButtonClickAnimation::clickClip)
            .Optional("animationEase", &ButtonClickAnimation::animationEase)
            .Optional("animationDuration", &ButtonClickAnimation::animationDuration)
            .Optional("animationScaleFactor", &ButtonClickAnimation::animationScaleFactor);
    }

private:
    void StartAnimationClick();
    void EndAnimationClick();
    void SetScaleXY(float s);

    // Null means a pulse without sound.
    const engine::AudioClip* clickClip = nullptr;
    engine::Ease animationEase = engine::Ease::InOutBack;
    // Length of each half: by default the whole pulse takes 0.1 + 0.1 = 0.2.
    float animationDuration = 0.1f;
    float animationScaleFactor = 1.2f;
    engine::Ref<engine::AudioSource> _source;
    // True from an accepted click until the shrinking tween completes.
    bool _clicked = false;
    engine::Ref<engine::Button> _button;
};

} // namespace game
