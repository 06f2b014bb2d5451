/*
 * Drives an AnimationsController with fixed engine steps and counts its callbacks. The waits run
 * on scaled game time, each call keeps its own wait, and a wait is dropped when its controller is
 * destroyed. A missing or destroyed animator must not stop the callbacks.
 */
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/time/Time.h"
#include "game/frame/AnimationsController.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace game;

namespace {
class AnimationsControllerTest : public ::testing::Test {
protected:
    Engine engine;
    // Built from the engine's scene, so the engine has to be declared before it.
    Animator* animator = engine.scene().CreateGameObject("model")->AddComponent<Animator>();
    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};
} // namespace

TEST_F(AnimationsControllerTest, TriggerThenCallBackAfterTheDurationInGameTime) {
    AnimationsController c(animator);
    int calls = 0;
    Time::SetTimeScale(0.5f);
    c.SwitchAnimatorState({"Attack", 0.8f}, [&] { ++calls; });
    EXPECT_TRUE(animator->GetTrigger("Attack"));
    // 15 steps of 0.1 s at half speed are 0.75 s of game time, just short of 0.8; the 16th step
    // reaches it.
    Steps(15);
    EXPECT_EQ(calls, 0);
    Steps(1);
    EXPECT_EQ(calls, 1) << "0.8 s of game time at half speed is 1.6 s";
    Time::SetTimeScale(1);
}

TEST_F(AnimationsControllerTest, BoolWaitsResetsThenCallsBackEachCallOnItsOwnClock) {
    AnimationsController c(animator);
    std::vector<int> done;
    c.SwitchAnimatorStateWithDelay({"Dig", 1.0f}, true, [&] { done.push_back(1); });
    Steps(3);
    // Starts at 0.3 s, so it ends at 1.3 s, three steps after the first call's end at 1.0 s.
    c.SwitchAnimatorStateWithDelay({"Dig", 1.0f}, true, [&] { done.push_back(2); });
    Steps(6);
    EXPECT_TRUE(animator->GetBool("Dig"));
    Steps(1);
    EXPECT_FALSE(animator->GetBool("Dig")) << "the first call resets it although the second runs";
    EXPECT_EQ(done, (std::vector<int>{1}));
    Steps(3);
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
}

TEST_F(AnimationsControllerTest, WithoutAnAnimatorTimedCallsStillCallBackAndTheControllerBindsItsWaits) {
    int calls = 0;
    {
        AnimationsController none(nullptr);
        none.SwitchAnimatorState({"Attack", 0.2f}, [&] { ++calls; });
        none.SwitchAnimatorStateWithDelay({"Dig", 0.2f}, true, [&] { ++calls; });
        none.CalculateMovementBlend(3, {"Speed", 0});
        Steps(2);
        EXPECT_EQ(calls, 2) << "callers never hang";
        // Still waiting when the block ends and destroys the controller, so it must not raise the
        // count to 3.
        none.SwitchAnimatorState({"Attack", 0.2f}, [&] { ++calls; });
    }
    Steps(3);
    EXPECT_EQ(calls, 2) << "a wait ends with its controller";

    AnimationsController c(animator);
    // The controller was bound to a live animator that now goes away under it; the call must still
    // complete.
    engine.scene().Destroy(&animator->gameObject());
    c.SwitchAnimatorState({"Attack", 0.1f}, [&] { ++calls; });
    Steps(1);
    EXPECT_EQ(calls, 3);
}
