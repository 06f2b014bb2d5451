#pragma once
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

// The one seedable random source of the game.
class Random {
public:
    static void InitState(std::uint64_t seed);
    // Upper bound excluded; max <= min gives min.
    static int Range(int min, int max);
    // Both ends included.
    static float Range(float min, float max);
    static float Value();
    static Vector3 InsideUnitSphere();
};

} // namespace engine
