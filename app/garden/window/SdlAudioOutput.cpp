#include "app/garden/window/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "app/garden/GameFiles.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"

namespace garden_app {
namespace {
constexpr int kRate = 48000;
constexpr int kChannels = 2;
// More than this many sounds at once are dropped, oldest one-shots first.
constexpr std::size_t kMaxVoices = 64;
} // namespace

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
    out->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &out->_spec, 0);
    if (out->_device == 0) {
        engine::Debug::Log(std::string("audio: no device (") + SDL_GetError() + "); the game is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->_voices.reserve(kMaxVoices);
    SDL_PauseAudioDevice(out->_device, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (_device) SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudioOutput::Samples* SdlAudioOutput::Load(const engine::AudioClip& clip) {
    auto found = _clips.find(clip.file);
    if (found != _clips.end()) return found->second.get();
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
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        engine::Debug::LogError("audio: cannot convert " + path + " (" + SDL_GetError() + "); the clip is silent");
        return nullptr;
    }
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
    SDL_LockAudioDevice(_device);
    // A source's own clip replaces what it played; its one-shots go on.
    if (!play.oneShot)
        std::erase_if(_voices, [source](const Voice& v) { return v.source == source && !v.oneShot; });
    if (_voices.size() >= kMaxVoices) {
        auto oldest = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.oneShot; });
        _voices.erase(oldest != _voices.end() ? oldest : _voices.begin());
    }
    _voices.push_back({samples, 0, play.volume, play.loop, play.oneShot, source});
    SDL_UnlockAudioDevice(_device);
}

void SdlAudioOutput::Stop(const engine::AudioSource& source) {
    SDL_LockAudioDevice(_device);
    std::erase_if(_voices, [&source](const Voice& v) { return v.source == &source; });
    SDL_UnlockAudioDevice(_device);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int length) {
    static_cast<SdlAudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream),
                                            static_cast<std::size_t>(length) / (sizeof(float) * kChannels));
}

void SdlAudioOutput::Mix(float* out, std::size_t frames) {
    std::size_t count = frames * kChannels;
    std::fill(out, out + count, 0.0f);
    for (Voice& v : _voices) {
        const Samples& s = *v.samples;
        for (std::size_t i = 0; i < count; ++i) {
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += s[v.position++] * v.volume;
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace garden_app
