#pragma once
#include <string>
#include <vector>

#include "engine/core/EntryRecorder.h"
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

// Every parameter call of every animator while alive, in order: what the game asked of its animators.
using AnimatorLog = EntryRecorder<AnimatorCallEntry>;

} // namespace engine
