/*
 * Pairs a start point with a direction and finds points along it.
 */
#pragma once
#include "engine/math/Vector.h"

namespace engine {

struct Ray {
    Vector3 origin;
    // Unit length.
    Vector3 direction = Vector3::forward();
    // Negative distances lie behind the origin.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
