#pragma once
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Collects every sound started while alive, in order; tests read what was played. Nothing is kept
// when no log is alive.
class AudioLog {
public:
    AudioLog();
    ~AudioLog();
    AudioLog(const AudioLog&) = delete;
    AudioLog& operator=(const AudioLog&) = delete;

    const std::vector<AudioPlay>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

    // Called by the audio sources.
    static void Record(const AudioPlay& play);

private:
    std::vector<AudioPlay> _entries;
};

} // namespace engine
