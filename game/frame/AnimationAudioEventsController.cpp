/*
 * Plays a random footstep clip through the audio source on its own object when the animation
 * raises its step event; other event names are ignored.
 */
#include "game/frame/AnimationAudioEventsController.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/math/Random.h"

namespace game {

ENGINE_REGISTER_ASSET(AnimationEventsData);
ENGINE_REGISTER_COMPONENT(AnimationAudioEventsController);

void AnimationAudioEventsController::Awake() { stepsAudioSource = GetComponent<engine::AudioSource>(); }

void AnimationAudioEventsController::OnAnimationEvent(const std::string& name) {
    if (name == "PlayStepSound") PlayStepSound();
}

void AnimationAudioEventsController::PlayStepSound() {
    // The empty check must precede the draw, since no index fits an empty list.
    if (!animationEventsData || animationEventsData->StepSoundsClips.empty() || !stepsAudioSource) return;
    const auto& clips = animationEventsData->StepSoundsClips;
    // The upper bound is exclusive: three clips give 0, 1 or 2.
    int index = engine::Random::Range(0, static_cast<int>(clips.size()));
    stepsAudioSource->PlayOneShot(clips[static_cast<std::size_t>(index)]);
}

} // namespace game
