/*
 * Float helpers for ratios and range mapping, with a guard for divisors at or near zero.
 */
#include "game/frame/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

float MathHelper::PreventZero(float value) {
    if (std::isnan(value)) return value;
    const float tiny = std::numeric_limits<float>::denorm_min();
    float a = std::fabs(value);
    // A positive value is not below a millionth of itself, so the second term decides: magnitudes
    // under eight smallest denormals count as zero.
    bool nearZero = a < std::max(0.000001f * a, 8.0f * tiny);
    if (!nearZero) return value;
    // Negative zero gives the positive result.
    return std::signbit(value) && value != 0.0f ? -tiny : tiny;
}

float MathHelper::Progress01(std::pair<float, float> tuple) {
    // {3, 0} overflows to infinity and ends as 1; {0, 0} gives 0.
    float q = tuple.first / PreventZero(tuple.second);
    return q < 0 ? 0.0f : std::min(q, 1.0f);
}

float MathHelper::GetValueBetweenTwoFloats(float value, float minimal, float maximum, float currentValueMin,
                                           float currentValueMax) {
    // 5 in 0..10 mapped onto 100..200 gives 100 * 0.5 + 100 = 150. The two current bounds must
    // differ.
    return (maximum - minimal) * ((value - currentValueMin) / (currentValueMax - currentValueMin)) + minimal;
}

} // namespace game
