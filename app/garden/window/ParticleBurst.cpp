/*
 * Computes a particle effect's look at a given time directly from its settings, with no particle
 * stored between calls. Births follow from the burst cycles and the emission rate, and each
 * particle's direction from a hash of its number, so the same time gives the same picture.
 * Positions are relative to the effect's origin.
 */
#include "app/garden/window/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/ParticleSystem.h"

namespace garden_app {
namespace {

std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A direction on the unit sphere of its own for each particle.
engine::Vector3 Direction(std::uint32_t seed) {
    // The low 24 bits over 2^24 give a value from 0 up to but excluding 1, which a float holds
    // exactly.
    float u = (Hash(seed) & 0xFFFFFF) / 16777216.0f;
    float v = (Hash(seed ^ 0x9e3779b9U) & 0xFFFFFF) / 16777216.0f;
    // Equal slices of a sphere's height have equal area, so an even spread of heights favours no
    // direction.
    float z = 2 * u - 1;
    float r = std::sqrt(std::fmax(0.0f, 1 - z * z));
    float phi = 6.2831853f * v;
    return {r * std::cos(phi), z, r * std::sin(phi)};
}

// The particle flies straight at constant speed while it fades to clear and shrinks to half its
// size.
void Emit(const engine::ParticleSystem& s, float age, std::uint32_t seed, std::vector<Particle>& out) {
    float life = age / s.startLifetime;
    engine::Color c = s.startColor;
    c.a *= 1 - life;
    out.push_back({Direction(seed) * (s.startSpeed * age), s.startSize * (1 - 0.5f * life), c});
}

} // namespace

void SampleParticles(const engine::ParticleSystem& s, float t, std::size_t limit, std::vector<Particle>& out) {
    if (!(s.startLifetime > 0) || !(t >= 0)) return;
    std::size_t start = out.size();
    // Only particles added by this call count toward the limit; bursts use it up before steady
    // emission.
    auto full = [&] { return out.size() - start >= limit; };
    const float lifetime = s.startLifetime;
    const bool cycles = s.looping && s.duration > 0;

    if (s.burstCount > 0) {
        // Cycles whose start lies within a lifetime before now.
        long long last = cycles ? static_cast<long long>(std::floor(t / s.duration)) : 0;
        // With duration 1, lifetime 2.5 and t = 3.2 this gives cycles 0 to 3; cycle 0, at age 3.2,
        // is then skipped below.
        long long first = cycles ? std::max(0LL, static_cast<long long>(std::floor((t - lifetime) / s.duration))) : 0;
        for (long long cycle = first; cycle <= last && !full(); ++cycle) {
            float age = t - (cycles ? static_cast<float>(cycle) * s.duration : 0.0f);
            if (age < 0 || age >= lifetime) continue;
            for (int k = 0; k < s.burstCount && !full(); ++k)
                Emit(s, age, static_cast<std::uint32_t>(cycle * 7919 + k) * 2654435761U, out);
        }
    }
    if (s.emissionRate > 0) {
        // Particle i leaves at i / rate; only those still alive, and for a one-time effect only those
        // that left while it emitted.
        double rate = s.emissionRate;
        double end = s.looping ? t : std::min<double>(t, s.duration);
        long long first = std::max(0LL, static_cast<long long>(std::floor((t - lifetime) * rate)) + 1);
        long long last = static_cast<long long>(std::floor(end * rate));
        // A particle due exactly at the end is not emitted: at rate 10 and duration 1, number 10
        // is dropped and 9 is the last.
        if (!s.looping && last >= 0 && last / rate >= s.duration) --last;
        // Newest first, so that the limit cuts off the oldest, most faded particles.
        for (long long i = last; i >= first && !full(); --i) {
            float age = t - static_cast<float>(i / rate);
            if (age < 0 || age >= lifetime) continue;
            Emit(s, age, static_cast<std::uint32_t>(i) ^ 0x5bd1e995U, out);
        }
    }
}

} // namespace garden_app
