/*
 * Maps linear progress to eased progress and translates eases to and from their content names.
 * Evaluate settles both end points and everything outside 0..1 itself, so the formulas in Inner
 * see only values strictly between. The name table is indexed by the numeric value of Ease, which
 * ties its order to the enum. No state is kept, so a result depends on the arguments alone.
 */
#include "engine/tween/Easing.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {
namespace {

// An entry's index is its Ease value, so a new ease needs its name at the same position here and a
// matching Easing::Count.
constexpr std::string_view kNames[Easing::Count] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "CustomAnimationCurve",
};

// With this value InBack dips to about -0.1 near t = 0.42, and OutBack rises to about 1.1 near t =
// 0.58.
constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
// Elastic periods: a third of the run for In/Out, 1/4.5 for InOut.
constexpr float ElasticC4 = 2.0f * Mathf::PI / 3.0f;
constexpr float ElasticC5 = 2.0f * Mathf::PI / 4.5f;

float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// t strictly inside 0..1.
float Inner(Ease ease, float t) {
    using std::cos, std::sin, std::sqrt, std::pow;
    constexpr float PI = Mathf::PI;
    switch (ease) {
    case Ease::InSine: return 1.0f - cos(t * PI * 0.5f);
    case Ease::OutSine: return sin(t * PI * 0.5f);
    case Ease::InOutSine: return -(cos(PI * t) - 1.0f) * 0.5f;

    case Ease::InQuad: return Pow(t, 2);
    case Ease::OutQuad: return 1.0f - Pow(1.0f - t, 2);
    // The InOut power curves scale their first half by 2^(n-1) so that both halves meet at 0.5:
    // here t = 0.5 gives 1 - 1 * 0.5, and t = 0.75 gives 1 - 0.25 * 0.5 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * Pow(t, 2) : 1.0f - Pow(-2.0f * t + 2.0f, 2) * 0.5f;
    case Ease::InCubic: return Pow(t, 3);
    case Ease::OutCubic: return 1.0f - Pow(1.0f - t, 3);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * Pow(t, 3) : 1.0f - Pow(-2.0f * t + 2.0f, 3) * 0.5f;
    case Ease::InQuart: return Pow(t, 4);
    case Ease::OutQuart: return 1.0f - Pow(1.0f - t, 4);
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * Pow(t, 4) : 1.0f - Pow(-2.0f * t + 2.0f, 4) * 0.5f;
    case Ease::InQuint: return Pow(t, 5);
    case Ease::OutQuint: return 1.0f - Pow(1.0f - t, 5);
    case Ease::InOutQuint: return t < 0.5f ? 16.0f * Pow(t, 5) : 1.0f - Pow(-2.0f * t + 2.0f, 5) * 0.5f;

    // Near 0 this tends to 2^-10, about 0.001, and not to 0; Evaluate supplies the exact start.
    case Ease::InExpo: return pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;

    case Ease::InCirc: return 1.0f - sqrt(1.0f - Pow(t, 2));
    case Ease::OutCirc: return sqrt(1.0f - Pow(t - 1.0f, 2));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - sqrt(1.0f - Pow(2.0f * t, 2))) * 0.5f
                        : (sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) * 0.5f;

    case Ease::InElastic: return -pow(2.0f, 10.0f * t - 10.0f) * sin((t * 10.0f - 10.75f) * ElasticC4);
    case Ease::OutElastic: return pow(2.0f, -10.0f * t) * sin((t * 10.0f - 0.75f) * ElasticC4) + 1.0f;
    case Ease::InOutElastic:
        // At t = 0.5 the sine is -1 in both branches, so each gives 0.5 and the halves join.
        return t < 0.5f ? -(pow(2.0f, 20.0f * t - 10.0f) * sin((20.0f * t - 11.125f) * ElasticC5)) * 0.5f
                        : pow(2.0f, -20.0f * t + 10.0f) * sin((20.0f * t - 11.125f) * ElasticC5) * 0.5f + 1.0f;

    case Ease::InBack: return (BackOvershoot + 1.0f) * Pow(t, 3) - BackOvershoot * Pow(t, 2);
    case Ease::OutBack:
        return 1.0f + (BackOvershoot + 1.0f) * Pow(t - 1.0f, 3) + BackOvershoot * Pow(t - 1.0f, 2);
    case Ease::InOutBack:
        return t < 0.5f ? Pow(2.0f * t, 2) * ((BackOvershootInOut + 1.0f) * 2.0f * t - BackOvershootInOut) * 0.5f
                        : (Pow(2.0f * t - 2.0f, 2) * ((BackOvershootInOut + 1.0f) * (t * 2.0f - 2.0f) +
                                                      BackOvershootInOut) +
                           2.0f) *
                              0.5f;

    // The In form is the Out bounce turned round in both time and value.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;

    default: return t; // Linear, CustomAnimationCurve, and values from nowhere
    }
}

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The end points are exact whatever the formula gives there; NaN counts as the start.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Inner(ease, t);
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    // The match is exact, case included; an unlisted spelling gives nullopt.
    for (int i = 0; i < Count; ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::span<const std::string_view> Easing::Names() { return {kNames, Count}; }

std::string_view Easing::Name(Ease ease) {
    // The range is checked on the integer because a stored number may match no enumerator.
    int i = static_cast<int>(ease);
    return i >= 0 && i < Count ? kNames[i] : kNames[0];
}

} // namespace engine
