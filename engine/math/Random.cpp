/*
 * Provides the game's random draws from one shared generator, with a queue of scripted values that
 * Range and Value use up first. InsideUnitSphere goes straight to the generator and leaves the
 * script untouched.
 */
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>

namespace engine {
namespace {

std::mt19937_64& Generator() {
    // The fixed seed makes runs without InitState repeat the same sequence.
    static std::mt19937_64 gen(0x6172646e65ull);
    return gen;
}

std::deque<float>& Scripted() {
    static std::deque<float> values;
    return values;
}

// The next scripted value, if any.
bool TakeScripted(float& outValue) {
    if (Scripted().empty()) return false;
    outValue = Scripted().front();
    Scripted().pop_front();
    return true;
}

// 24 random bits give every float in [0, 1] on an even grid, both ends reachable.
float Unit01() { return static_cast<float>(Generator()() >> 40) / static_cast<float>((1u << 24) - 1); }

} // namespace

void Random::InitState(std::uint64_t seed) {
    Generator().seed(seed);
    Scripted().clear();
}

void Random::Script(std::initializer_list<float> values) {
    Scripted().assign(values.begin(), values.end());
}

int Random::ScriptedLeft() {
    return static_cast<int>(Scripted().size());
}

int Random::Range(int min, int max) {
    float scripted = 0;
    // A scripted value is used up even when the range is empty. For Range(0, 5), 2.7 gives 2 and 9
    // gives 4.
    if (TakeScripted(scripted)) {
        if (max <= min) return min;
        double whole = std::floor(static_cast<double>(scripted));
        return static_cast<int>(std::clamp(whole, static_cast<double>(min), static_cast<double>(max) - 1));
    }
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow an int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Generator()() % span));
}

float Random::Range(float min, float max) {
    float scripted = 0;
    if (TakeScripted(scripted)) return std::clamp(scripted, std::min(min, max), std::max(min, max));
    // min + (max - min) * 1 can round past max; keep every draw between the two ends.
    float v = min + (max - min) * Unit01();
    // Sorting the ends lets min be greater than max.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

float Random::Value() {
    float scripted = 0;
    if (TakeScripted(scripted)) return std::clamp(scripted, 0.0f, 1.0f);
    return Unit01();
}

Vector3 Random::InsideUnitSphere() {
    // Draws points in the enclosing cube until one falls inside the sphere, which keeps them
    // evenly spread. About half are rejected, so the number of generator draws varies.
    for (;;) {
        Vector3 p{Unit01() * 2 - 1, Unit01() * 2 - 1, Unit01() * 2 - 1};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

} // namespace engine
