/*
 * The longer vector operations, with guards for lengths too small to divide by.
 */
#include "engine/math/Vector.h"

#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine {

// A vector no longer than 1e-5 gives zero, so callers can test for a missing direction.
Vector2 Vector2::Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector2{};
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.SqrMagnitude();
    if (sq > maxLength * maxLength && sq > 0) return v * (maxLength / std::sqrt(sq));
    return v;
}

Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.Magnitude();
    // The zero test matters when `maxDelta` is negative: it prevents 0 / 0.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.SqrMagnitude();
    if (sq > maxLength * maxLength && sq > 0) return v * (maxLength / std::sqrt(sq));
    return v;
}

// Dividing by the squared length lets `normal` have any length: (1, 2, 3) with normal (0, 2, 0)
// gives (1, 0, 3).
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 normal) {
    float sq = normal.SqrMagnitude();
    if (sq < 1e-12f) return v;
    return v - normal * (Dot(v, normal) / sq);
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can put the cosine just outside -1..1, where acos gives NaN.
    float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

} // namespace engine
