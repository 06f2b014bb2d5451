/*
 * Each live log registers itself in one static list, and Record copies an entry into every listed
 * log; Listening lets callers skip building entries nobody keeps.
 */
#include "engine/animation/AnimatorLog.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<AnimatorLog*>& Logs() {
    static std::vector<AnimatorLog*> logs;
    return logs;
}
} // namespace

AnimatorLog::AnimatorLog() { Logs().push_back(this); }

AnimatorLog::~AnimatorLog() { std::erase(Logs(), this); }

bool AnimatorLog::Listening() { return !Logs().empty(); }

void AnimatorLog::Record(const AnimatorCallEntry& entry) {
    for (AnimatorLog* log : Logs()) log->_entries.push_back(entry);
}

} // namespace engine
