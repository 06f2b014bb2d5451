#include "engine/math/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 gen(0x6172646e65ull);
    return gen;
}

// 24 random bits give every float in [0, 1] on an even grid, both ends reachable.
float Unit01() { return static_cast<float>(Generator()() >> 40) / static_cast<float>((1u << 24) - 1); }

} // namespace

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Generator()() % span));
}

float Random::Range(float min, float max) {
    // min + (max - min) * 1 can round past max; keep every draw between the two ends.
    float v = min + (max - min) * Unit01();
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

float Random::Value() { return Unit01(); }

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p{Unit01() * 2 - 1, Unit01() * 2 - 1, Unit01() * 2 - 1};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

} // namespace engine
