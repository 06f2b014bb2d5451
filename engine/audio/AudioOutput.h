#pragma once
#include "engine/core/Ref.h"

namespace engine {

class AudioClip;
class AudioSource;

// One sound started on a source: its own clip (replacing what it played) or a one-shot beside it.
struct AudioPlay {
    Ref<AudioSource> source;
    const AudioClip* clip = nullptr;
    // Final volume, 0..1.
    float volume = 1;
    bool oneShot = false;
    bool loop = false;
    long long frame = 0;
};

// Where sounds are heard: the window's audio back end. Headless there is none.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual void Play(const AudioPlay& play) = 0;
    // Every sound of the source ends, its one-shots too.
    virtual void Stop(const AudioSource& source) = 0;
};

class AudioOutput {
public:
    // The output outlives every source that plays on it; null detaches it.
    static void Set(IAudioOutput* output);
    static IAudioOutput* Get();
};

} // namespace engine
