#pragma once
#include <SDL_audio.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {
class AudioClip;
}

namespace garden_app {

// Plays the game's sounds on the default audio device: each clip's WAV file (named relative to the content
// folder, found there or among the sounds the build made: GameFiles::FindContentFile) is read once,
// converted to the device's format and mixed at its source's volume. A clip without a file, or one that
// cannot be found or read, is silent.
class SdlAudioOutput : public engine::IAudioOutput {
public:
    // Null (with a log line) when there is no audio device; the game then runs silent.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Play(const engine::AudioPlay& play) override;
    void Stop(const engine::AudioSource& source) override;

private:
    // Interleaved stereo floats at the device's rate.
    using Samples = std::vector<float>;
    struct Voice {
        const Samples* samples;
        std::size_t position;
        float volume;
        bool loop;
        bool oneShot;
        // Only compared, never followed: a source stops its voices before it goes.
        const engine::AudioSource* source;
    };

    SdlAudioOutput() = default;
    const Samples* Load(const engine::AudioClip& clip);
    static void Callback(void* self, Uint8* stream, int length);
    void Mix(float* out, std::size_t frames);

    SDL_AudioDeviceID _device = 0;
    SDL_AudioSpec _spec{};
    // Decoded clips by file; null for files that could not be read (reported once).
    std::map<std::string, std::unique_ptr<Samples>> _clips;
    // Touched by the audio thread: only with the device locked.
    std::vector<Voice> _voices;
};

} // namespace garden_app
