/*
 * Each live log registers itself in one static list, and Record appends a copy of a started sound
 * to every listed log.
 */
#include "engine/audio/AudioLog.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<AudioLog*>& Logs() {
    static std::vector<AudioLog*> logs;
    return logs;
}
} // namespace

AudioLog::AudioLog() { Logs().push_back(this); }

AudioLog::~AudioLog() { std::erase(Logs(), this); }

void AudioLog::Record(const AudioPlay& play) {
    for (AudioLog* log : Logs()) log->_entries.push_back(play);
}

} // namespace engine
