/*
 * Checks when an audio source starts, stops and counts as playing, without making a sound. Each
 * play goes to an audio log that the fixture keeps, and also to an output if one is set, which one
 * test replaces with a recorder of plain strings. Whether a clip is still playing follows from its
 * length and the unscaled time the engine has been stepped, so the tests move the engine's clock
 * instead of waiting.
 */
#include "engine/Engine.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Stands in for the window's back end.
struct FakeOutput : IAudioOutput {
    std::vector<std::string> calls;
    void Play(const AudioPlay& play) override {
        // Each call becomes a short text, so one comparison of the list checks both kind and
        // order.
        calls.push_back(std::string(play.oneShot ? "oneshot " : "play ") + (play.loop ? "loop" : "once"));
    }
    void Stop(const AudioSource&) override { calls.push_back("stop"); }
};

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        step.length = 0.3f;
        music.file = "Audio/music.wav";
        music.length = 1;
    }
    AudioSource* MakeSource(const char* name) {
        auto* source = engine.scene().CreateGameObject(name)->AddComponent<AudioSource>();
        // The source has already woken on an active object by now, but it had no clip then and so
        // played nothing.
        source->playOnAwake = false;
        return source;
    }
    Engine engine;
    AudioLog log;
    AudioClip step; // no file: silent, but it still plays
    AudioClip music;
};

} // namespace

TEST_F(AudioSourceTest, PlaysAndOneShotsAreRecordedWithSourceClipVolumeAndFrame) {
    AudioSource* source = MakeSource("feet");
    source->volume = 0.5f;
    engine.Step(0.02f);
    source->PlayOneShot(&step, 0.8f);
    source->PlayOneShot(&step);
    EXPECT_FALSE(source->isPlaying()) << "one-shots sound beside the source's own clip";
    source->clip = &music;
    source->Play();

    const auto& plays = log.Entries();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_TRUE(plays[0].source.Is(source));
    EXPECT_EQ(plays[0].clip, &step);
    // The source's volume times the one given to the call: 0.5 * 0.8 = 0.4. The second one-shot
    // gives none and plays at the source's 0.5.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    EXPECT_TRUE(plays[0].oneShot);
    EXPECT_EQ(plays[0].frame, Time::frameCount());
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
    EXPECT_EQ(plays[2].clip, &music);
    EXPECT_FALSE(plays[2].oneShot);
    EXPECT_TRUE(source->isPlaying());

    LogCapture lines;
    // Logs an error and adds no entry; the count of 3 at the end of the test covers this call too.
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(lines.ContainsError("AudioSource 'feet': PlayOneShot was given no clip"));
    source->gameObject().SetActive(false);
    source->PlayOneShot(&step);
    source->Play();
    EXPECT_EQ(log.Entries().size(), 3u) << "an inactive source plays nothing";
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInRealTimeOrUntilStoppedWhenLooping) {
    AudioSource* source = MakeSource("radio");
    source->clip = &music;
    source->Play();
    Time::SetTimeScale(0); // sound goes on while the game is paused
    for (int i = 0; i < 9; ++i) engine.Step(0.1f);
    EXPECT_TRUE(source->isPlaying());
    // Nine frames made 0.9 s of the 1 s clip. A step of 0.11 rather than 0.1 goes clearly past the
    // end, whatever the rounding of the sum.
    engine.Step(0.11f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // Three seconds is three times the clip's length, so only looping can keep it playing.
    for (int i = 0; i < 30; ++i) engine.Step(0.1f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnActivationAndTheOutputHearsEverything) {
    FakeOutput output;
    AudioOutput::Set(&output);
    GameObject* go = engine.scene().CreateGameObject("ambience");
    // Switched off first, so that the clip and the loop flag are in place when the source wakes.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = &music;
    source->loop = true;
    EXPECT_TRUE(log.Entries().empty());
    go->SetActive(true);
    ASSERT_EQ(log.Entries().size(), 1u) << "plays when its object becomes active";
    EXPECT_TRUE(log.Entries()[0].loop);
    source->PlayOneShot(&step);
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // The output is a local, so it is unset while it still exists.
    AudioOutput::Set(nullptr);
    // The one-shot is reported as not looping although its source loops, and switching the object
    // off sends the stop.
    EXPECT_EQ(output.calls, (std::vector<std::string>{"play loop", "oneshot once", "stop"}));

    auto* quiet = engine.scene().CreateGameObject("quiet")->AddComponent<AudioSource>();
    EXPECT_EQ(log.Entries().size(), 2u) << "a source without a clip has nothing to play on creation";
    EXPECT_FALSE(quiet->isPlaying());
}
