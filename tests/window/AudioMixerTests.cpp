#include "app/garden/window/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace garden_app {
namespace {

constexpr std::size_t kChannels = AudioMixer::kChannels;

// A clip whose frame k holds (k + 1) / 100 on both channels, so a frame of the mix tells which of its frames
// played there.
AudioMixer::Samples Ramp(std::size_t frames) {
    AudioMixer::Samples s;
    for (std::size_t k = 0; k < frames; ++k) s.insert(s.end(), kChannels, static_cast<float>(k + 1) / 100);
    return s;
}

AudioMixer::Command PlayAt(long long frame, const AudioMixer::Samples& clip, const void* source, bool loop = false,
                           bool oneShot = false) {
    AudioMixer::Command c;
    c.frame = frame;
    c.samples = &clip;
    c.loop = loop;
    c.oneShot = oneShot;
    c.source = source;
    return c;
}

AudioMixer::Command StopAt(long long frame, const void* source) {
    AudioMixer::Command c;
    c.frame = frame;
    c.source = source;
    return c;
}

// The left channel of the stream's next buffers, mixed `buffer` frames at a time.
std::vector<float> Render(AudioMixer& mixer, std::size_t frames, std::size_t buffer) {
    std::vector<float> out(frames * kChannels), left;
    for (std::size_t done = 0; done < frames; done += buffer) mixer.Mix(out.data() + done * kChannels, buffer);
    for (std::size_t i = 0; i < out.size(); i += kChannels) left.push_back(out[i]);
    return left;
}

TEST(AudioMixer, QueuedPlayAndStopTakeEffectOnTheirOwnFramesWhateverTheBuffers) {
    int source = 0;
    AudioMixer::Samples clip = Ramp(4);
    std::vector<float> expected(24, 0.0f);
    // Started on frame 5 inside the first buffer, looping until the stop on frame 18 inside the third.
    for (std::size_t f = 5; f < 18; ++f) expected[f] = clip[(f - 5) % 4 * kChannels];
    for (std::size_t buffer : {1, 3, 8, 24}) {
        AudioMixer mixer(4, 8);
        ASSERT_TRUE(mixer.Queue(PlayAt(5, clip, &source, true)));
        ASSERT_TRUE(mixer.Queue(StopAt(18, &source)));
        EXPECT_EQ(Render(mixer, 24, buffer), expected) << "in buffers of " << buffer;
        EXPECT_EQ(mixer.position(), 24);
    }
}

TEST(AudioMixer, ASourcesOwnClipReplacesWhatItPlayedWhileItsOneShotGoesOn) {
    int source = 0;
    AudioMixer::Samples first = Ramp(10), second = Ramp(3), shot = Ramp(10);
    AudioMixer mixer(4, 8);
    mixer.Queue(PlayAt(0, first, &source));
    mixer.Queue(PlayAt(1, shot, &source, false, true));
    mixer.Queue(PlayAt(4, second, &source));
    std::vector<float> left = Render(mixer, 8, 8);
    // Frame 5: the second clip's frame 1 and the one-shot's frame 4; the first clip is gone.
    EXPECT_FLOAT_EQ(left[3], first[3 * kChannels] + shot[2 * kChannels]);
    EXPECT_FLOAT_EQ(left[5], second[1 * kChannels] + shot[4 * kChannels]);
    // Past the second clip's end only the one-shot is left.
    EXPECT_FLOAT_EQ(left[7], shot[6 * kChannels]);
}

TEST(AudioMixer, ACommandForAFrameAlreadyMixedTakesEffectAtTheNextBuffer) {
    int other = 0;
    AudioMixer::Samples clip = Ramp(4);
    AudioMixer mixer(4, 8);
    Render(mixer, 8, 8);
    mixer.Queue(PlayAt(2, clip, &other));
    std::vector<float> left = Render(mixer, 4, 4);
    EXPECT_FLOAT_EQ(left[0], clip[0]);
    EXPECT_FLOAT_EQ(left[3], clip[3 * kChannels]);
}

TEST(AudioMixer, AFullQueueRefusesMoreAndTakesThemAgainOnceMixed) {
    int source = 0, other = 0;
    AudioMixer::Samples clip = Ramp(2);
    AudioMixer mixer(4, 2);
    EXPECT_TRUE(mixer.Queue(PlayAt(1, clip, &source)));
    EXPECT_TRUE(mixer.Queue(PlayAt(2, clip, &other)));
    EXPECT_FALSE(mixer.Queue(PlayAt(3, clip, &source)));
    Render(mixer, 4, 4);
    EXPECT_TRUE(mixer.Queue(PlayAt(5, clip, &source)));
}

} // namespace
} // namespace garden_app
