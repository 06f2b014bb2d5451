#pragma once
#include <string>

namespace game {

// One animator parameter to drive, and how long its animation takes.
struct AnimationStatesData {
    std::string StateName;
    float StateDuration = 0;

    template <class F>
    static void DeclareFields(F& f) {
        f.Field("StateName", &AnimationStatesData::StateName).Optional("StateDuration", &AnimationStatesData::StateDuration);
    }
};

} // namespace game
