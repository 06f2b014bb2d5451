#pragma once
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace game {

// How a looped tween repeats; the numbers are the ones authored data stores.
enum class AnimationLoopType : unsigned char { Restart = 0, Flip = 1, Incremental = 2, Yoyo = 3 };
std::span<const std::string_view> EnumNames(AnimationLoopType);

// One authored animated transition.
struct TweenData {
    float AnimationDuration = 0;
    float AnimationDelay = 0;
    engine::Ease AnimationEase = engine::Ease::Linear;
    game::AnimationLoopType AnimationLoopType = game::AnimationLoopType::Restart;
    int LoopsCount = 0;
    // Keys (time, value) of an editor curve; nothing reads it.
    std::vector<engine::Vector2> AnimationCurve;
    float ScaleFactor = 0;

    // The engine's options for this record: ease, and the delay when asked for.
    engine::TweenOptions Options(bool withDelay) const;
    static engine::LoopMode ToLoopMode(game::AnimationLoopType type);

    template <class F>
    static void DeclareFields(F& f) {
        f.Optional("AnimationDuration", &TweenData::AnimationDuration)
            .Optional("AnimationDelay", &TweenData::AnimationDelay)
            .Optional("AnimationEase", &TweenData::AnimationEase)
            .Optional("AnimationLoopType", &TweenData::AnimationLoopType)
            .Optional("LoopsCount", &TweenData::LoopsCount)
            .Optional("AnimationCurve", &TweenData::AnimationCurve)
            .Optional("ScaleFactor", &TweenData::ScaleFactor);
    }
};

} // namespace game
