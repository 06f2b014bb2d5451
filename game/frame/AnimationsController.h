#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/content/Asset.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AudioSource;
} // namespace engine

namespace game {

// One animator parameter to drive, and how long its animation takes.
struct AnimationStatesData {
    std::string StateName;
    float StateDuration = 0;

    template <class F>
    static void DeclareFields(F& f) {
        f.Field("StateName", &AnimationStatesData::StateName).Optional("StateDuration", &AnimationStatesData::StateDuration);
    }
};

// The one place game logic touches an animator. The timed operations wait in game time and then call
// back; their waits end with the controller. Without an animator they drive nothing but still wait and
// call back, so the cycles that go on from the callback never stall.
class AnimationsController {
public:
    using Callback = std::function<void()>;

    explicit AnimationsController(engine::Animator* modelAnimator);
    void ChangeModel(engine::Animator* modelAnimator);

    void SwitchAnimatorState(const AnimationStatesData& animationStatesData);
    void SwitchAnimatorState(const AnimationStatesData& animationStatesData, Callback callback);
    void SwitchAnimatorStateWithoutDelay(const AnimationStatesData& animationStateData, bool status);
    void SwitchAnimatorStateWithDelay(const AnimationStatesData& animationStateData, bool status, Callback callback);
    void SwitchAnimatorState(const AnimationStatesData& animationStateData, bool status, Callback callback);
    void CalculateMovementBlend(float speed, const AnimationStatesData& animationState);
    void DisableAnimator();
    void EnableAnimator();

    engine::Animator* Animator() const { return _modelAnimator.Get(); }

private:
    engine::Ref<engine::Animator> _modelAnimator;
    engine::Lifetime _life;
};

// Footstep sounds of a character model.
class AnimationEventsData : public engine::Asset {
public:
    std::vector<const engine::AudioClip*> StepSoundsClips;
    const engine::AudioClip* JumpAudioClip = nullptr;

    template <class F>
    static void DeclareFields(F& f) {
        f.Optional("StepSoundsClips", &AnimationEventsData::StepSoundsClips)
            .Optional("JumpAudioClip", &AnimationEventsData::JumpAudioClip);
    }
};

// On a character model beside an audio source: its animation's "PlayStepSound" event plays a random
// footstep once.
class AnimationAudioEventsController : public engine::Component {
public:
    void Awake() override;
    void OnAnimationEvent(const std::string& name) override;
    void PlayStepSound();

    template <class F>
    static void DeclareFields(F& f) {
        f.Field("animationEventsData", &AnimationAudioEventsController::animationEventsData);
    }

private:
    const AnimationEventsData* animationEventsData = nullptr;
    engine::Ref<engine::AudioSource> stepsAudioSource;
};

} // namespace game
