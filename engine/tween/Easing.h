#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace engine {

// Content files name eases by these spellings or store them by number, so the order is fixed.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // An authored curve; without one it runs as Linear.
    CustomAnimationCurve,
};

class Easing {
public:
    static constexpr int Count = 32;

    // Eased progress for t in 0..1 (t outside is clamped): exactly 0 at 0 and 1 at 1 for every ease;
    // Back and Elastic overshoot in between. An unknown value runs as Linear.
    static float Evaluate(Ease ease, float t);
    static std::optional<Ease> FromName(std::string_view name);
    // The enum spelling; "Linear" for an unknown value.
    static std::string_view Name(Ease ease);
    // Every name in value order, for content files.
    static std::span<const std::string_view> Names();
};

// Content names eases by their enum spelling.
inline std::span<const std::string_view> EnumNames(Ease) { return Easing::Names(); }

} // namespace engine
