#pragma once
#include <bit>
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

// Bit for bit: a value that is not a number equals itself, and -0 is not 0 (it may give other results). For
// "has this setting changed" checks, which must not see a change at every look.
inline bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
inline bool SameBits(Vector2 a, Vector2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

} // namespace engine
