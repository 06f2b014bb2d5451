#pragma once
#include <SDL_audio.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "app/garden/window/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

namespace engine {
class AudioClip;
}

namespace garden_app {

// Plays the game's sounds on the default audio device: each clip's WAV file (named relative to the content
// folder, found there or among the sounds the build made: GameFiles::FindContentFile) is read once,
// converted to the device's format and mixed at its source's volume. A clip without a file, or one that
// cannot be found or read, is silent.
//
// On a real device a play or stop is heard from the next buffer the device asks for. SDL's disk driver
// records instead: there the stream's time is the game's, in lockstep with it. Each play and stop is stamped
// with the game's unscaled time and takes effect on that sample, the device's callback waits until the game
// has got past the buffer it mixes (AdvanceTo), and closing drains the stream to the game's last frame. A
// recording is then the same however fast or slow the machine runs.
class SdlAudioOutput : public engine::IAudioOutput {
public:
    // Null (with a log line) when there is no audio device; the game then runs silent.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Play(const engine::AudioPlay& play) override;
    void Stop(const engine::AudioSource& source) override;
    // After each frame: the game has got to `seconds` of unscaled time. Does nothing outside lockstep.
    void AdvanceTo(double seconds);

private:
    using Samples = AudioMixer::Samples;

    SdlAudioOutput();
    const Samples* Load(const engine::AudioClip& clip);
    void Send(AudioMixer::Command command);
    // The stream frame of a game time.
    long long FrameAt(double seconds) const;
    static void Callback(void* self, Uint8* stream, int length);
    void Mix(float* out, std::size_t frames);
    void Drain();

    SDL_AudioDeviceID _device = 0;
    SDL_AudioSpec _spec{};
    // Decoded clips by file; null for files that could not be read (reported once).
    std::map<std::string, std::unique_ptr<Samples>> _clips;
    bool _lockstep = false;
    // Guards what the audio thread touches: the mixer and the lockstep's state.
    std::mutex _mutex;
    std::condition_variable _moved;
    AudioMixer _mixer;
    // The stream frame the game has got to (lockstep).
    long long _reached = 0;
    // Set when closing begins: the callback no longer waits for the game.
    bool _closing = false;
    // Whether the last queued command found the queue full (reported once a run of them).
    bool _full = false;
};

} // namespace garden_app
