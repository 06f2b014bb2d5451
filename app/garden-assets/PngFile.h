#pragma once
#include <cstdint>
#include <vector>

namespace garden_assets {

// A PNG of 8-bit RGBA rows (`rgba` holds width * height * 4 bytes, top row first). The image data is
// stored uncompressed (deflate's stored blocks): the build's tool needs no image library, and an icon is
// small. The window's screenshots use stb_image_write instead.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height);

} // namespace garden_assets
