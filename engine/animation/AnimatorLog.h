#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Animator;

enum class AnimatorCall { SetFloat, SetBool, SetInteger, SetTrigger, ResetTrigger };

struct AnimatorCallEntry {
    Ref<Animator> animator;
    AnimatorCall call;
    std::string name;
    // The value set: the float, the integer, 1 or 0 for a bool; 0 for triggers.
    double value = 0;
    long long frame = 0;
};

// Collects every parameter call of every animator while alive, in order; tests read what the game
// asked of its animators. Nothing is kept when no log is alive.
class AnimatorLog {
public:
    AnimatorLog();
    ~AnimatorLog();
    AnimatorLog(const AnimatorLog&) = delete;
    AnimatorLog& operator=(const AnimatorLog&) = delete;

    const std::vector<AnimatorCallEntry>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

    static bool Listening();
    // Called by the animators.
    static void Record(const AnimatorCallEntry& entry);

private:
    std::vector<AnimatorCallEntry> _entries;
};

} // namespace engine
