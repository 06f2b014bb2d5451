#pragma once
#include <utility>

namespace game {

class MathHelper {
public:
    // The value, or the smallest positive (or negative) float when it is approximately zero, so that
    // it can divide. NaN comes back as it is.
    static float PreventZero(float value);
    // first / PreventZero(second), clamped to 0..1.
    static float Progress01(std::pair<float, float> tuple);
    // Maps value from currentValueMin..currentValueMax onto minimal..maximum, unclamped.
    static float GetValueBetweenTwoFloats(float value, float minimal, float maximum, float currentValueMin,
                                          float currentValueMax);
};

} // namespace game
