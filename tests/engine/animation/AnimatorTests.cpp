/*
 * Checks that an animator sends named events to the components on its object at set times, and
 * that its parameters are stored and logged. Most tests share a fixture whose model carries an
 * animator, an audio source and a listener. A test switches a bool on, steps the engine in 0.05 s
 * frames, and the listener notes the game time of each event and plays a one-shot that the audio
 * log records. Times are compared relative to the frame on which the cycle starts, so that frame
 * has to be worked out before stepping.
 */
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorLog.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/time/Time.h"
#include "tests/support/ContentFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Plays a footstep one-shot on its object's source when the walk cycle says so.
struct Footsteps : Component {
    // Borrowed, not owned. The test has to set it before the first event arrives.
    const AudioClip* clip = nullptr;
    std::vector<float> heardAt;
    void OnAnimationEvent(const std::string& name) override {
        // Events with other names are ignored, so the list holds footsteps alone.
        if (name != "PlayStepSound") return;
        heardAt.push_back(Time::time());
        GetComponent<AudioSource>()->PlayOneShot(clip);
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = engine.scene().CreateGameObject("model");
        go->SetActive(false); // events are content: set before the animator wakes
        animator = go->AddComponent<Animator>();
        // Each entry gives the bool, the event name, the time in the cycle and the loop length.
        // Walking fires at 0.25 s and every 0.5 s after that; Jumping has loop length 0 and fires
        // once, at 0.1 s.
        animator->events = {{"Walking", "PlayStepSound", 0.25f, 0.5f}, {"Jumping", "PlayStepSound", 0.1f, 0}};
        auto* source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        feet = go->AddComponent<Footsteps>();
        feet->clip = &step;
        go->SetActive(true);
    }
    // Sets the bool between frames: the animator sees it on the next frame, which starts the cycle.
    // Returns the game time of that frame.
    float TurnOn(const char* name) {
        // The returned time is right only if the next step is 0.05 s at time scale 1, as Run makes
        // it.
        animator->SetBool(name, true);
        return Time::time() + 0.05f;
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / 0.05f + 0.5f); i < n; ++i) engine.Step(0.05f);
    }
    // Covers the whole list, so a test clears heardAt between phases or earlier steps would show
    // up with negative times.
    std::vector<float> HeardSince(float start) const {
        std::vector<float> out;
        for (float t : feet->heardAt) out.push_back(t - start);
        return out;
    }
    static void ExpectTimes(const std::vector<float>& got, const std::vector<float>& want, const char* what = "") {
        // The sizes must match before the loop indexes both lists. A failed assertion leaves this
        // helper only; the calling test carries on.
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " #" << i;
    }

    Engine engine;
    AudioLog sounds;
    AudioClip step;
    Animator* animator = nullptr;
    Footsteps* feet = nullptr;
};

} // namespace

TEST_F(AnimatorTest, EventsFireAtTheirTimesOnlyWhileTheirBoolIsOn) {
    Run(1);
    EXPECT_TRUE(feet->heardAt.empty()) << "the bool is off";

    float start = TurnOn("Walking");
    // These 28 frames cover 0 to 1.35 s of the cycle, since the first one is time 0. The step due
    // at 1.75 s lies outside.
    Run(1.4f);
    ExpectTimes(HeardSince(start), {0.25f, 0.75f, 1.25f});
    EXPECT_EQ(sounds.Entries().size(), 3u) << "each step plays a one-shot";

    animator->SetBool("Walking", false);
    feet->heardAt.clear();
    Run(1);
    EXPECT_TRUE(feet->heardAt.empty());

    start = TurnOn("Walking");
    // Reaches 0.3 s of the new cycle. A cycle that had kept its old position would put the step at
    // some other time.
    Run(0.35f);
    ExpectTimes(HeardSince(start), {0.25f}, "the cycle starts over when the bool comes back on");

    animator->SetBool("Walking", false);
    feet->heardAt.clear();
    start = TurnOn("Jumping");
    Run(2);
    ExpectTimes(HeardSince(start), {0.1f}, "without a loop length an event fires once");
}

TEST_F(AnimatorTest, EventsFollowScaledTimeAndStopWithTheAnimator) {
    Time::SetTimeScale(0.5f);
    animator->SetBool("Walking", true);
    engine.Step(0.05f); // the cycle starts on this frame
    // Nine frames of 0.025 s game time stop at 0.225 s, just short of the event at 0.25 s; the
    // tenth frame reaches it.
    for (int i = 0; i < 9; ++i) engine.Step(0.05f);
    EXPECT_TRUE(feet->heardAt.empty()) << "0.45 s of real time is 0.225 s of game time";
    engine.Step(0.05f);
    EXPECT_EQ(feet->heardAt.size(), 1u);
    // Back to normal speed, so the seconds given to Run are game seconds again.
    Time::SetTimeScale(1);

    feet->heardAt.clear();
    // Walking stays on from here to the end, so the silence comes from the disabled component and
    // not from the bool.
    animator->SetEnabled(false);
    Run(2);
    EXPECT_TRUE(feet->heardAt.empty()) << "a disabled animator fires nothing";
    feet->SetEnabled(false);
    animator->SetEnabled(true);
    Run(1);
    EXPECT_TRUE(feet->heardAt.empty()) << "disabled components hear nothing";
}

TEST_F(AnimatorTest, ParametersKeepTheirValuesByKindAndEveryCallIsLogged) {
    // Created after the fixture has set up, and only setters and the reset add entries: five sets
    // and one reset make six, while the getters leave no trace.
    AnimatorLog calls;
    engine.Step(0.02f);
    animator->SetFloat("Speed", 2.5f);
    animator->SetBool("Grounded", true);
    // This is 2 to the power 24 plus 1, the first whole number a float cannot hold. Passing it
    // through a float would turn it into 16777216, both in the parameter and in the log entry.
    animator->SetInteger("Skin", 16777217);
    animator->SetTrigger("Attack");
    animator->SetFloat("Grounded", 0.5f);

    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(animator->GetBool("Grounded")) << "a float of the same name is another parameter";
    EXPECT_FLOAT_EQ(animator->GetFloat("Grounded"), 0.5f);
    EXPECT_EQ(animator->GetInteger("Skin"), 16777217) << "integers are kept exactly";
    EXPECT_TRUE(animator->GetTrigger("Attack"));
    engine.Step(0.02f);
    EXPECT_TRUE(animator->GetTrigger("Attack")) << "a trigger stays set until reset";
    animator->ResetTrigger("Attack");
    EXPECT_FALSE(animator->GetTrigger("Attack"));
    EXPECT_FALSE(animator->GetBool("Never"));
    EXPECT_EQ(animator->GetFloat("Never"), 0.0f);

    const auto& e = calls.Entries();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_TRUE(e[0].animator.Is(animator));
    EXPECT_EQ(e[0].call, AnimatorCall::SetFloat);
    EXPECT_EQ(e[0].name, "Speed");
    EXPECT_EQ(e[0].value, 2.5);
    EXPECT_EQ(e[0].frame, 1);
    EXPECT_EQ(e[1].call, AnimatorCall::SetBool);
    EXPECT_EQ(e[1].value, 1.0);
    EXPECT_EQ(e[2].value, 16777217.0);
    EXPECT_EQ(e[3].call, AnimatorCall::SetTrigger);
    EXPECT_EQ(e[5].call, AnimatorCall::ResetTrigger);
    EXPECT_EQ(e[5].frame, 2);
}

TEST_F(AnimatorTest, BrokenEventTimesAreReportedAndFallBack) {
    // Capturing starts before activation, because the events are checked when the object becomes
    // active.
    LogCapture log;
    GameObject* go = engine.scene().CreateGameObject("broken");
    go->SetActive(false);
    auto* a = go->AddComponent<Animator>();
    // Each event has one bad value and one good one. Only the bad one is replaced: the first keeps
    // its loop of 0.5 s, while the second has its loop, below the 0.01 s minimum, set to 0.
    a->events = {{"Run", "Step", -1, 0.5f}, {"Run", "Step", 0.2f, 0.0001f}};
    go->SetActive(true);
    EXPECT_TRUE(log.ContainsError("Animator 'broken': event 'Step' has time -1.000000, not 0 or more; using 0"));
    EXPECT_TRUE(log.ContainsError("event 'Step' has loop length 0.000100, neither 0 nor at least 0.01 s; it fires once"));
    EXPECT_EQ(a->events[0].time, 0.0f);
    EXPECT_EQ(a->events[0].loopLength, 0.5f);
    EXPECT_EQ(a->events[1].loopLength, 0.0f);
}

TEST(AnimatorContentTest, AuthoredWalkCyclePlaysAuthoredFootsteps) {
    testing_support::ContentFolder content;
    content.Write("Audio/Step.json", R"({"$type": "AudioClip", "length": 0.2})");
    content.Write("Templates/Model.json", R"({"$template": {"name": "Model", "components": [
        {"type": "Animator", "events": [{"boolParameter": "Walking", "eventName": "PlayStepSound", "time": 0.2,
                                         "loopLength": 0.4}]},
        {"type": "AudioSource", "clip": "Audio/Step", "volume": 0.7, "playOnAwake": false}]}})");
    ASSERT_TRUE(content.Load()) << content.ErrorText();
    Engine engine;
    AudioLog sounds;
    GameObject* model = engine.scene().Instantiate(*Resources::LoadTemplate("Templates/Model"));
    EXPECT_TRUE(sounds.Entries().empty()) << "play on creation is off";
    // The listener is added in code and borrows the clip the template gave to the source, so the
    // log shows whether authored content reached the one-shot.
    auto* feet = model->AddComponent<Footsteps>();
    feet->clip = model->GetComponent<AudioSource>()->clip;

    model->GetComponent<Animator>()->SetBool("Walking", true);
    for (int i = 0; i < 21; ++i) engine.Step(0.05f); // the cycle runs 1 s from the first of these frames
    ASSERT_EQ(sounds.Entries().size(), 3u) << "steps at 0.2, 0.6 and 1.0 s";
    EXPECT_EQ(sounds.Entries()[0].clip, Resources::Load<AudioClip>("Audio/Step"));
    // The one-shot is played without a volume of its own, so the source's authored 0.7 comes
    // through unchanged.
    EXPECT_FLOAT_EQ(sounds.Entries()[0].volume, 0.7f);
}
