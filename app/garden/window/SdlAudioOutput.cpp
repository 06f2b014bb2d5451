/*
 * Feeds the game's plays and stops to a mixer that SDL's audio thread reads from, converting each
 * clip to float samples on first use. Play and Stop build a command for Send, which applies it at
 * once on a real device, or stamps it with a stream frame and queues it in lockstep. SDL calls
 * Callback, which hands its buffer to Mix. Both threads share the mixer, _reached and _closing
 * under _mutex, and _moved wakes whichever waits for the other. In lockstep the game has to keep
 * calling AdvanceTo, or the audio thread stays blocked in Mix until closing.
 */
#include "app/garden/window/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "app/garden/GameFiles.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/time/Time.h"

namespace garden_app {
namespace {
constexpr int kRate = 48000;
constexpr int kChannels = static_cast<int>(AudioMixer::kChannels);
// More than this many sounds at once are dropped, oldest one-shots first.
constexpr std::size_t kMaxVoices = 64;
// Plays and stops the recording's stream has not reached yet; the stream keeps close behind the game, so
// this is far more than a run holds at once.
constexpr std::size_t kMaxQueued = 4096;
// Closing waits for the stream to reach the game's end while the device keeps calling back; a device that
// has stopped for this long is given up on.
constexpr auto kDeadDevice = std::chrono::seconds(10);
} // namespace

SdlAudioOutput::SdlAudioOutput() : _mixer(kMaxVoices, kMaxQueued) {}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::Log(std::string("audio: none (") + SDL_GetError() + "); the game is silent");
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = out.get();
    // Allowing no changes makes SDL convert for the hardware itself, so the callback can count on
    // the float format, rate and channels asked for.
    out->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &out->_spec, 0);
    if (out->_device == 0) {
        engine::Debug::Log(std::string("audio: no device (") + SDL_GetError() + "); the game is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    out->_lockstep = driver && std::strcmp(driver, "disk") == 0;
    if (out->_lockstep) engine::Debug::Log("audio: recording to disk, the stream in lockstep with the game's time");
    // SDL opens devices paused, so _lockstep and _spec are settled before the callback first runs.
    SDL_PauseAudioDevice(out->_device, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (_device) {
        // Draining comes before closing: SDL waits for its audio thread when it closes a device,
        // and that thread may be blocked in Mix until _closing is set. Closing in turn comes
        // before the members go, since the mixer holds pointers into _clips.
        if (_lockstep) Drain();
        SDL_CloseAudioDevice(_device);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Drain() {
    std::unique_lock lock(_mutex);
    _closing = true;
    _moved.notify_all();
    const long long last = _reached;
    while (_mixer.position() < last) {
        long long before = _mixer.position();
        // The wait releases the mutex so that Mix can run. Each buffer mixed starts a new wait, so
        // the limit applies to one standstill and not to the whole drain.
        if (!_moved.wait_for(lock, kDeadDevice, [&] { return _mixer.position() != before; })) {
            engine::Debug::LogError("audio: the device stopped short of the game's end; the recording is cut short");
            return;
        }
    }
}

const SdlAudioOutput::Samples* SdlAudioOutput::Load(const engine::AudioClip& clip) {
    auto found = _clips.find(clip.file);
    if (found != _clips.end()) return found->second.get();
    // The empty slot goes in before anything can fail, so a failed clip is found as null next time
    // and is neither read nor reported again.
    std::unique_ptr<Samples>& slot = _clips[clip.file];
    std::string path = GameFiles::FindContentFile(clip.file);
    if (path.empty()) {
        engine::Debug::LogError("audio: no file " + clip.file + " in the content or among the generated sounds; "
                                "the clip is silent");
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        engine::Debug::LogError("audio: cannot read " + path + " (" + SDL_GetError() + "); the clip is silent");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels, _spec.freq) < 0) {
        engine::Debug::LogError("audio: cannot convert " + path + " (" + SDL_GetError() + "); the clip is silent");
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place and may need len_mult times the input's size on the way, so the buffer
    // is sized for that and not for the result.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        engine::Debug::LogError("audio: cannot convert " + path + " (" + SDL_GetError() + "); the clip is silent");
        return nullptr;
    }
    // For example, 30 bytes hold 7 whole floats, which the stereo rounding below cuts to 6.
    std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    // Whole stereo frames only, so a looping clip never swaps its channels.
    auto samples = std::make_unique<Samples>(bytes / sizeof(float) / kChannels * kChannels);
    std::memcpy(samples->data(), buffer.data(), samples->size() * sizeof(float));
    slot = std::move(samples);
    return slot.get();
}

void SdlAudioOutput::Play(const engine::AudioPlay& play) {
    engine::AudioSource* source = play.source.Get();
    if (!play.clip || play.clip->file.empty() || !source) return;
    const Samples* samples = Load(*play.clip);
    if (!samples || samples->empty()) return;
    AudioMixer::Command c;
    c.samples = samples;
    c.volume = play.volume;
    c.loop = play.loop;
    c.oneShot = play.oneShot;
    c.source = source;
    Send(c);
}

// A command that names a source but carries no samples is a stop.
void SdlAudioOutput::Stop(const engine::AudioSource& source) {
    AudioMixer::Command c;
    c.source = &source;
    Send(c);
}

// Rounds to the nearest frame: at 48000 Hz, 0.5 s is frame 24000.
long long SdlAudioOutput::FrameAt(double seconds) const {
    return std::llround(seconds * _spec.freq);
}

void SdlAudioOutput::Send(AudioMixer::Command c) {
    bool dropped = false;
    {
        std::lock_guard lock(_mutex);
        if (!_lockstep) {
            _mixer.Apply(c);
            return;
        }
        // The frame that asked: its own sample of the game's time.
        c.frame = FrameAt(engine::Time::unscaledTime());
        // Only the first refusal in a run is reported; a command that fits clears _full, so a
        // later run is reported again.
        bool queued = _mixer.Queue(c);
        dropped = !queued && !_full;
        _full = !queued;
    }
    if (dropped)
        engine::Debug::LogError("audio: more than " + std::to_string(kMaxQueued) +
                                " plays and stops wait for the recording; the newest are dropped");
}

void SdlAudioOutput::AdvanceTo(double seconds) {
    if (!_lockstep) return;
    {
        std::lock_guard lock(_mutex);
        // The maximum keeps _reached from ever going back, whatever time is passed in.
        _reached = std::max(_reached, FrameAt(seconds));
    }
    _moved.notify_all();
}

// SDL gives the length in bytes: with two float channels a frame takes 8, so 8192 bytes are 1024
// frames.
void SdlAudioOutput::Callback(void* self, Uint8* stream, int length) {
    static_cast<SdlAudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream),
                                            static_cast<std::size_t>(length) / (sizeof(float) * kChannels));
}

void SdlAudioOutput::Mix(float* out, std::size_t frames) {
    std::unique_lock lock(_mutex);
    if (_lockstep) {
        // Every play and stop inside this buffer has come once the game is past its end.
        const long long end = _mixer.position() + static_cast<long long>(frames);
        // With the mixer at frame 48000 and 1024 frames asked for, this waits until the game
        // reaches frame 49024 or closing begins.
        _moved.wait(lock, [&] { return _closing || _reached >= end; });
    }
    _mixer.Mix(out, frames);
    if (_lockstep) _moved.notify_all();
}

} // namespace garden_app
