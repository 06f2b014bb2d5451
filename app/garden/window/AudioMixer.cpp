/*
 * Adds the playing voices into each buffer, cutting the buffer at every queued command so that the
 * command lands on its exact frame. Apply changes the voice list at once; Queue stores a command
 * until Mix reaches its frame and applies it. Voices keep a pointer to their samples, so these
 * must outlive the sound.
 */
#include "app/garden/window/AudioMixer.h"

#include <algorithm>

namespace garden_app {

// At least one of each, so Apply always has a voice to evict and the ring never divides by zero.
AudioMixer::AudioMixer(std::size_t maxVoices, std::size_t maxCommands)
    : _maxVoices(std::max<std::size_t>(maxVoices, 1)), _queue(std::max<std::size_t>(maxCommands, 1)) {
    _voices.reserve(_maxVoices);
}

void AudioMixer::Apply(const Command& c) {
    const void* source = c.source;
    if (!c.samples) {
        std::erase_if(_voices, [source](const Voice& v) { return v.source == source; });
        return;
    }
    // An empty clip must not become a voice: a looping one would read sample 0 of nothing.
    if (c.samples->empty()) return;
    if (!c.oneShot) std::erase_if(_voices, [source](const Voice& v) { return v.source == source && !v.oneShot; });
    if (_voices.size() >= _maxVoices) {
        auto oldest = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.oneShot; });
        _voices.erase(oldest != _voices.end() ? oldest : _voices.begin());
    }
    _voices.push_back({c.samples, 0, c.volume, c.loop, c.oneShot, source});
}

bool AudioMixer::Queue(const Command& command) {
    if (_queued == _queue.size()) return false;
    _queue[(_head + _queued) % _queue.size()] = command;
    ++_queued;
    return true;
}

void AudioMixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * kChannels, 0.0f);
    const long long end = _position + static_cast<long long>(frames);
    std::size_t done = 0;
    while (_queued > 0 && _queue[_head].frame < end) {
        const Command& c = _queue[_head];
        // With 1000 frames mixed, a command for frame 1100 gives 100: that many frames are mixed
        // before it applies.
        std::size_t at = c.frame > _position ? static_cast<std::size_t>(c.frame - _position) : 0;
        if (at > done) {
            MixVoices(out + done * kChannels, at - done);
            done = at;
        }
        Apply(c);
        _head = (_head + 1) % _queue.size();
        --_queued;
    }
    MixVoices(out + done * kChannels, frames - done);
    _position = end;
    for (std::size_t i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::MixVoices(float* out, std::size_t frames) {
    std::size_t count = frames * kChannels;
    for (Voice& v : _voices) {
        const Samples& s = *v.samples;
        for (std::size_t i = 0; i < count; ++i) {
            // `position` counts floats, two to a frame.
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += s[v.position++] * v.volume;
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
}

} // namespace garden_app
