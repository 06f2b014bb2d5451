// An animator's states posing a model of parts from authored clips.
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "tests/support/ContentFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

// Between two keys the value is interpolated: 0.4 lies half way from 0.2 to 0.6, so 10 and 30 give
// 20, and 0.8 gives 10 from 30 and -10. Times before the first key or after the last take that
// key's value, as 0 and 3 show.
TEST(AnimationTrackTest, SamplesInAStraightLineAndHoldsItsEnds) {
    AnimationTrack track;
    track.keys = {{0.2f, {0, 10, 0}}, {0.6f, {0, 30, 0}}, {1.0f, {0, -10, 0}}};
    const struct {
        float time, y;
    } cases[] = {{0, 10}, {0.2f, 10}, {0.4f, 20}, {0.6f, 30}, {0.8f, 10}, {1.0f, -10}, {3, -10}};
    for (const auto& c : cases)
        EXPECT_NEAR(track.Sample(c.time).y, c.y, 1e-4) << c.time;
    // A track without keys has no end to hold and gives zero.
    EXPECT_EQ(AnimationTrack{}.Sample(0.5f), Vector3::zero());
}

namespace {

// Each test gets a freshly written model, loaded and instantiated in its own engine. The tests set
// animator parameters, let time pass with Run and read the arm and the model's position.
class AnimatorPoseTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it: the scene goes first, then the
    // content its model was built from.
    testing_support::ContentFolder content;
    std::unique_ptr<Engine> engine;
    // These point into the engine's scene and are usable only while the engine lives.
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    Transform* arm = nullptr;

    void SetUp() override {
        // The arm swings about x once a second while walking; a jump holds it up; at rest it hangs.
        content.Write("Clips/Swing.json", R"({"$type": "AnimationClip", "length": 1, "tracks": [
            {"path": "Body/Arm", "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 0]},
                {"time": 0.5, "value": [40, 0, 0]}, {"time": 1, "value": [0, 0, 0]}]},
            {"property": "Position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0.1, 0]},
                {"time": 1, "value": [0, 0, 0]}]}]})");
        // Half as long as the swing and not looping. The Wave and Raise states share it, one
        // started by a trigger and the other held by a bool, so the tests can compare how the two
        // end.
        content.Write("Clips/Raise.json",
                      R"({"$type": "AnimationClip", "length": 0.5, "loop": false, "tracks": [
            {"path": "Body/Arm", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 90]}]}]})");
        // The order of the states is their priority. A transition time of 0 makes a new state's
        // pose show without blending. The rest pose is deliberately not zero (the model at z 5,
        // the arm turned 30 about y), so a clip that replaced the rest pose instead of adding to
        // it would be noticed.
        content.Write("Templates/Model.json", R"({"$template": {"name": "Model", "position": [0, 0, 5],
            "components": [{"type": "Animator", "transitionDuration": 0, "states": [
                {"name": "Wave", "clip": "Clips/Raise", "conditions": [{"parameter": "Wave", "mode": "Trigger"}]},
                {"name": "Raise", "clip": "Clips/Raise", "conditions": [{"parameter": "Jump", "mode": "If"}]},
                {"name": "Walk", "clip": "Clips/Swing", "speed": 2,
                 "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]}]}],
            "children": [{"name": "Body", "children": [{"name": "Arm", "position": [0.5, 1, 0], "rotation": [0, 30, 0]}]}]}})");
        ASSERT_TRUE(content.Load()) << content.ErrorText();
        engine = std::make_unique<Engine>();
        model = engine->scene().Instantiate(*Resources::LoadTemplate("Templates/Model"));
        animator = model->GetComponent<Animator>();
        arm = model->transform().Find("Body/Arm");
        // A fatal failure in SetUp keeps the test body from running, so no test uses a null arm.
        ASSERT_NE(arm, nullptr);
    }
    // Runs whole steps of 0.01 s. The 0.5 rounds to the nearest count, since the cast alone would
    // drop a step whenever the float product falls just under a whole number.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i)
            engine->Step(0.01f);
    }
    // The arm's turn on top of its rest pose.
    Vector3 ArmOffset() const {
        // The local rotation is rest times offset, so the inverse of the rest goes on the left.
        // The 30 must match the Arm's rotation in the template.
        return (Quaternion::Inverse(Quaternion::Euler(0, 30, 0)) * arm->localRotation()).EulerAngles();
    }
};

// Turns an angle given as 0 to 360 into one around zero: 359 becomes -1 and 90 stays, so a small
// negative turn still compares as near 0.
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

} // namespace

TEST_F(AnimatorPoseTest, TheFirstStateThatHoldsPlaysItsClipOverTheRestPose) {
    Run(0.2f);
    EXPECT_NEAR(arm->localEulerAngles().y, 30, 1e-3) << "no state holds: the rest pose";
    EXPECT_EQ(model->transform().localPosition(), (Vector3{0, 0, 5}));

    animator->SetFloat("Speed", 2);
    // The top of the swing is the key at 0.5 s of clip time. One step at speed 2 covers 0.02 s, or
    // 1.6 degrees of swing, so being a single step off already exceeds the tolerance of 1.5.
    Run(0.25f + 0.01f); // at twice the clip's speed: half way through, at the top of the swing
    EXPECT_NEAR(Signed(ArmOffset().x), 40, 1.5f);
    EXPECT_NEAR(model->transform().localPosition().y, 0.1f, 0.005f);
    EXPECT_NEAR(model->transform().localPosition().z, 5, 1e-5) << "offsets add to the rest position";
    Run(0.25f);
    EXPECT_NEAR(Signed(ArmOffset().x), 0, 1.5f) << "the loop comes round";

    // The jump comes first in the list, so it wins while its bool is on, and holds its last pose.
    animator->SetBool("Jump", true);
    // Twice the clip's length, so this checks the held end. Speed is still 2, which means the Walk
    // condition holds as well and only the order of the states decides.
    Run(1);
    EXPECT_NEAR(Signed(ArmOffset().z), 90, 0.5f);
    EXPECT_NEAR(Signed(ArmOffset().x), 0, 0.5f) << "a clip moves only what it has tracks for";
    EXPECT_NEAR(model->transform().localPosition().y, 0, 1e-5)
        << "parts its clip leaves alone go back to rest";

    animator->SetBool("Jump", false);
    animator->SetFloat("Speed", 0);
    Run(0.05f);
    EXPECT_NEAR(arm->localEulerAngles().y, 30, 1e-3);
    EXPECT_NEAR(Signed(ArmOffset().z), 0, 1e-3);
}

TEST_F(AnimatorPoseTest, ATriggeredStatePlaysItsClipOncePerTrigger) {
    // Keeps the Walk condition true throughout, so there is a state to return to when the wave
    // ends.
    animator->SetFloat("Speed", 2);
    Run(0.1f);
    animator->SetTrigger("Wave");
    Run(0.25f);
    EXPECT_NEAR(Signed(ArmOffset().z), 45, 5) << "half way through the wave";
    EXPECT_FALSE(animator->GetTrigger("Wave")) << "taken as the state started";
    // 0.55 s since the trigger, past the clip's 0.5 s. Nothing was reset by the test: the state
    // leaves by itself, unlike Raise, which stays while its bool is on.
    Run(0.3f);
    EXPECT_NEAR(Signed(ArmOffset().z), 0, 5) << "once through, the walk plays again";
    animator->SetTrigger("Wave");
    Run(0.5f);
    EXPECT_NEAR(Signed(ArmOffset().z), 90, 5) << "another trigger, another wave";
}

TEST_F(AnimatorPoseTest, ATransitionBlendsFromThePoseBefore) {
    animator->transitionDuration = 0.2f;
    animator->SetBool("Jump", true);
    Run(1);
    ASSERT_NEAR(Signed(ArmOffset().z), 90, 0.5f);
    animator->SetBool("Jump", false);
    // Half of the 0.2 s blend, so half of the 90 degrees remains.
    Run(0.1f);
    EXPECT_NEAR(Signed(ArmOffset().z), 45, 5) << "half way back from the raised arm";
    Run(0.15f);
    EXPECT_NEAR(Signed(ArmOffset().z), 0, 0.5f);
}

// At rest and at the held end of a clip that does not loop the pose is the same from one frame to the next;
// a part that something else moved meanwhile is still put back at the next frame.
TEST_F(AnimatorPoseTest, APartMovedByOthersWhileThePoseStandsStillIsPosedAgain) {
    const struct {
        const char* pose;
        bool jump;
        float z;
    } cases[] = {{"at rest", false, 0}, {"the raise held", true, 90}};
    for (const auto& c : cases) {
        animator->SetBool("Jump", c.jump);
        Run(1);
        // Overwrites the whole rotation, including the 30 about y, so the checks below fail unless
        // both the rest turn and the clip's offset are applied again. The model's root is moved
        // too, although the raise clip has no track for it.
        arm->SetLocalRotation(Quaternion::Euler(10, 0, 0));
        model->transform().SetLocalPosition({1, 2, 3});
        // One frame must be enough to restore the pose.
        Run(0.01f);
        EXPECT_NEAR(Signed(ArmOffset().z), c.z, 0.5f) << c.pose;
        EXPECT_NEAR(Signed(ArmOffset().x), 0, 0.5f) << c.pose;
        EXPECT_NEAR(arm->localEulerAngles().y, 30, 0.5f) << c.pose;
        EXPECT_EQ(model->transform().localPosition(), (Vector3{0, 0, 5})) << c.pose;
    }
}

// The clip names a part "Hand" on a model without children. Loading accepts this; the error comes
// from the running animator, so the test has to instantiate the model and listen to the log.
TEST(AnimatorPoseContentTest, AStateMovingAMissingPartIsReported) {
    testing_support::ContentFolder content;
    content.Write("Clips/Wave.json", R"({"$type": "AnimationClip", "length": 1, "tracks": [
        {"path": "Hand", "keys": [{"time": 0, "value": [0, 0, 10]}]}]})");
    content.Write("Templates/Model.json",
                  R"({"$template": {"name": "Stub", "components": [{"type": "Animator",
        "states": [{"name": "Wave", "clip": "Clips/Wave"}]}]}})");
    ASSERT_TRUE(content.Load()) << content.ErrorText();
    Engine engine;
    std::string errors;
    // The sink writes into the local string by reference, so it has to be removed before the
    // function returns.
    const int sink = Debug::AddSink([&](const LogLine& line) {
        if (line.level == LogLevel::Error) errors += line.text;
    });
    engine.scene().Instantiate(*Resources::LoadTemplate("Templates/Model"));
    engine.Step(0.1f);
    Debug::RemoveSink(sink);
    EXPECT_NE(errors.find("Animator 'Stub': state 'Wave' moves 'Hand', which the model does not have"),
              std::string::npos)
        << errors;
}
