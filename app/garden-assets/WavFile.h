#pragma once
#include <cstdint>
#include <vector>

namespace garden_assets {

// A RIFF WAVE file of 16-bit mono PCM at `rate`: what SDL's WAV reader and every player take.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int rate);

} // namespace garden_assets
