/*
 * Turns state data into animator calls: StateName names the trigger, bool or float to set, and
 * StateDuration is how long the timed forms wait before they call back. The animator is looked up
 * on each call, so ChangeModel takes effect from the next one.
 */
#include "game/frame/AnimationsController.h"

#include "engine/animation/Animator.h"
#include "engine/time/Scheduler.h"

namespace game {

using engine::Scheduler;

AnimationsController::AnimationsController(engine::Animator* modelAnimator) : _modelAnimator(modelAnimator) {}

void AnimationsController::ChangeModel(engine::Animator* modelAnimator) { _modelAnimator = modelAnimator; }

void AnimationsController::SwitchAnimatorState(const AnimationStatesData& data) {
    if (auto* a = _modelAnimator.Get()) a->SetTrigger(data.StateName);
}

void AnimationsController::SwitchAnimatorState(const AnimationStatesData& data, Callback callback) {
    SwitchAnimatorState(data);
    // The trigger is already set when the wait starts, so the callback marks the end of
    // StateDuration, not a state reported by the animator.
    Scheduler::Current().Wait(data.StateDuration, _life.Watch(), [callback = std::move(callback)] {
        if (callback) callback();
    });
}

void AnimationsController::SwitchAnimatorStateWithoutDelay(const AnimationStatesData& data, bool status) {
    if (auto* a = _modelAnimator.Get()) a->SetBool(data.StateName, status);
}

void AnimationsController::SwitchAnimatorStateWithDelay(const AnimationStatesData& data, bool status,
                                                        Callback callback) {
    SwitchAnimatorStateWithoutDelay(data, status);
    // The animator is looked up again after the wait: a model changed meanwhile gets the reset.
    Scheduler::Current().Wait(data.StateDuration, _life.Watch(),
                              [this, name = data.StateName, status, callback = std::move(callback)] {
                                  // Undoes the first switch: status true with a duration of 2 sets
                                  // true now and false 2 later. The reset comes before the
                                  // callback, so a callback that starts the same state again is
                                  // not overwritten by it.
                                  if (auto* a = _modelAnimator.Get()) a->SetBool(name, !status);
                                  if (callback) callback();
                              });
}

void AnimationsController::SwitchAnimatorState(const AnimationStatesData& data, bool status, Callback callback) {
    SwitchAnimatorStateWithDelay(data, status, std::move(callback));
}

void AnimationsController::CalculateMovementBlend(float speed, const AnimationStatesData& data) {
    if (auto* a = _modelAnimator.Get()) a->SetFloat(data.StateName, speed);
}

void AnimationsController::DisableAnimator() {
    if (auto* a = _modelAnimator.Get()) a->SetEnabled(false);
}

void AnimationsController::EnableAnimator() {
    if (auto* a = _modelAnimator.Get()) a->SetEnabled(true);
}

} // namespace game
