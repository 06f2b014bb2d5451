#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class ParticleSystem;
}

namespace garden_app {

struct Particle {
    // From the system's position, in world units.
    engine::Vector3 offset;
    float size;
    engine::Color color;
};

// The live particles of a playing system at `time` seconds since it started, worked out from its
// settings alone: bursts at the start of each cycle and a steady stream at the emission rate, each
// particle flying straight out in a direction of its own at the start speed, shrinking a little and
// fading out over its lifetime. The same time always gives the same particles; at most `limit`.
void SampleParticles(const engine::ParticleSystem& system, float time, std::size_t limit, std::vector<Particle>& out);

} // namespace garden_app
