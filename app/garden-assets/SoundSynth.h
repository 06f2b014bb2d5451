#pragma once
#include <vector>

#include "app/garden-assets/SoundRecipe.h"

namespace garden_assets {

// The recipe's sound for `seconds` at `rate` samples a second, mono, peaking at 0.7. The same recipe and
// length always give the same samples on one machine.
std::vector<float> RenderSound(const SoundRecipe& recipe, float seconds, int rate);

} // namespace garden_assets
