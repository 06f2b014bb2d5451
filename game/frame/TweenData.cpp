/*
 * Turns an authored transition record into engine tween settings: ease, optional delay and loop
 * mode.
 */
#include "game/frame/TweenData.h"

namespace game {

std::span<const std::string_view> EnumNames(AnimationLoopType) {
    // Listed in the order of the enum's numbers, so Yoyo (3) is names[3].
    static constexpr std::array<std::string_view, 4> names = {"Restart", "Flip", "Incremental", "Yoyo"};
    return names;
}

engine::TweenOptions TweenData::Options(bool withDelay) const {
    engine::TweenOptions o;
    o.ease = AnimationEase;
    o.delay = withDelay ? AnimationDelay : 0.0f;
    return o;
}

engine::LoopMode TweenData::ToLoopMode(game::AnimationLoopType type) {
    switch (type) {
    case game::AnimationLoopType::Flip: return engine::LoopMode::Flip;
    case game::AnimationLoopType::Incremental: return engine::LoopMode::Incremental;
    case game::AnimationLoopType::Yoyo: return engine::LoopMode::Yoyo;
    // Restart and any number outside the enum play as Restart.
    default: return engine::LoopMode::Restart;
    }
}

} // namespace game
