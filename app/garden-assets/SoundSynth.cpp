#include "app/garden-assets/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace garden_assets {
namespace {
constexpr float kPeak = 0.7f;
// Fades at both ends of a layer of a sound that does not loop, so that no layer starts or stops with a click.
constexpr float kAttack = 0.003f;
constexpr float kRelease = 0.008f;

// FNV-1a: the same seed from a name on every platform.
std::uint64_t SeedOf(const std::string& name) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}
} // namespace

std::vector<float> RenderSound(const SoundRecipe& recipe, float seconds, int rate) {
    const long frames = std::lround(seconds * rate);
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0L)), 0.0f);
    // Noise from the game's generator, seeded by the sound's name: a build writes the same files every time.
    engine::Random::InitState(SeedOf(recipe.name));
    for (const SoundLayer& layer : recipe.layers) {
        const long begin = std::lround(layer.start * rate);
        const long end = std::min(frames, begin + std::lround(layer.seconds * rate));
        double phase = 0;
        float lowPass = 0;
        for (long i = std::max(begin, 0L); i < end; ++i) {
            const float t = static_cast<float>(i - begin) / rate;
            const float hz = layer.fromHz * std::pow(layer.toHz / layer.fromHz, t / layer.seconds);
            float gain = layer.volume * std::exp(-layer.decay * t);
            if (!recipe.loops)
                gain *= std::min({1.0f, t / kAttack, (layer.seconds - t) / kRelease});
            if (layer.tremoloDepth > 0)
                gain *= 1 - layer.tremoloDepth * 0.5f * (1 - std::cos(2 * engine::Mathf::PI * layer.tremoloHz * t));
            float sample = 0;
            switch (layer.wave) {
            case Wave::Sine: sample = static_cast<float>(std::sin(phase)); break;
            case Wave::Triangle: sample = 2 / engine::Mathf::PI * std::asin(static_cast<float>(std::sin(phase))); break;
            case Wave::Noise: {
                // White noise through a one-pole low-pass, scaled back to the loudness it had before the filter.
                const float a = 1 - std::exp(-2 * engine::Mathf::PI * hz / rate);
                lowPass += a * (engine::Random::Range(-1.0f, 1.0f) - lowPass);
                sample = lowPass * std::sqrt((2 - a) / a);
                break;
            }
            }
            phase += 2.0 * engine::Mathf::PI * hz / rate;
            out[static_cast<std::size_t>(i)] += sample * gain;
        }
    }
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    if (peak > 0)
        for (float& s : out) s *= kPeak / peak;
    return out;
}

} // namespace garden_assets
