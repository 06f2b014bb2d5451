/*
 * Implements the scalar helpers for rounding, wrapping, angles and easing; the angle functions all
 * build on Repeat through DeltaAngle.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <limits>

namespace engine::Mathf {

namespace {

// Works in double, which holds both int limits exactly, so the range is checked before the cast.
int ClampToInt(double whole) {
    if (std::isnan(whole)) return 0;
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

} // namespace

int RoundToInt(float v) { return ClampToInt(std::rint(static_cast<double>(v))); }
int FloorToInt(float v) { return ClampToInt(std::floor(static_cast<double>(v))); }
int TruncToInt(float v) { return ClampToInt(std::trunc(static_cast<double>(v))); }

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    // Also works for a > b: from 10 to 0, the value 2.5 gives 0.75.
    return Clamp01((v - a) / (b - a));
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp catches
    // rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 10 to 350 the raw 340 becomes -20; exactly 180 stays positive.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Heads for current + d to take the short way, so the result can pass 360: 358 towards 10 by 5
    // gives 363.
    return MoveTowards(current, current + d, maxDelta);
}

// A damped spring step. The caller keeps velocity between calls, one variable per smoothed value.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

} // namespace engine::Mathf
