#pragma once
#include <functional>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "game/frame/AnimationStatesData.h"

namespace engine {
class Animator;
} // namespace engine

namespace game {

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

} // namespace game
