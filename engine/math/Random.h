#pragma once
#include <cstdint>
#include <initializer_list>

#include "engine/math/Vector.h"

namespace engine {

// The one seedable random source of the game.
class Random {
public:
    // Seeds the generator; a script still pending is dropped.
    static void InitState(std::uint64_t seed);
    // For tests that need given draws: the next draws of Range and Value return these values in order, each
    // held inside the draw's own bounds (an integer range takes the whole part), then the generator
    // draws again. A new script replaces what is left of the last one.
    static void Script(std::initializer_list<float> values);
    // Draws the script has yet to give.
    static int ScriptedLeft();
    // Upper bound excluded; max <= min gives min.
    static int Range(int min, int max);
    // Both ends included.
    static float Range(float min, float max);
    static float Value();
    static Vector3 InsideUnitSphere();
};

} // namespace engine
