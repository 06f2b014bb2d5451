#pragma once
#include <cstdint>
#include <vector>

namespace garden_assets {

// The game's icon, `size` pixels square, as 8-bit RGBA rows: a sprout with two leaves growing from a mound
// of soil on a lawn, in a round sky. Drawn from shapes with 4 x 4 samples a pixel, transparent outside the
// circle.
std::vector<std::uint8_t> DrawIcon(int size);

} // namespace garden_assets
