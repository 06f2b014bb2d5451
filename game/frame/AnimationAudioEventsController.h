#pragma once
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
} // namespace engine

namespace game {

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
