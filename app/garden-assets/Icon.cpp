#include "app/garden-assets/Icon.h"

#include <algorithm>
#include <cmath>

namespace garden_assets {
namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
}

// Inside an ellipse centred at (cx, cy) with radii (rx, ry), turned by `degrees`.
bool InEllipse(float x, float y, float cx, float cy, float rx, float ry, float degrees) {
    const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    const float u = ((x - cx) * c + (y - cy) * s) / rx, v = (-(x - cx) * s + (y - cy) * c) / ry;
    return u * u + v * v <= 1;
}

// The colour of one point of the picture, in a unit square with y down.
Rgba Sample(float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.5f, r = std::sqrt(dx * dx + dy * dy);
    if (r > 0.48f) return {0, 0, 0, 0};
    if (r > 0.455f) return Hex(0x2e6b3a);
    // Two leaves on a stem, each with a darker rib along it.
    if (InEllipse(x, y, 0.37f, 0.42f, 0.14f, 0.06f, 28)) {
        if (InEllipse(x, y, 0.37f, 0.42f, 0.12f, 0.008f, 28)) return Hex(0x3f8f4f);
        return Hex(0x5cbf4a);
    }
    if (InEllipse(x, y, 0.63f, 0.36f, 0.15f, 0.065f, -28)) {
        if (InEllipse(x, y, 0.63f, 0.36f, 0.13f, 0.008f, -28)) return Hex(0x3f8f4f);
        return Hex(0x5cbf4a);
    }
    if (std::abs(x - 0.5f) < 0.022f && y > 0.38f && y < 0.7f) return Hex(0x3f8f4f);
    if (InEllipse(x, y, 0.5f, 0.71f, 0.25f, 0.08f, 0)) return y < 0.69f ? Hex(0x8a5d36) : Hex(0x6d4526);
    if (y > 0.68f) return Hex(0x70c14d);
    // The sky lightens toward the horizon.
    const float t = std::clamp((y - 0.05f) / 0.65f, 0.0f, 1.0f);
    const Rgba top = Hex(0x6fc3f2), bottom = Hex(0xd9f2ff);
    return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t, 1};
}

} // namespace

std::vector<std::uint8_t> DrawIcon(int size) {
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Colours summed by their coverage, so that edges against the transparent outside stay clean.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    Rgba c = Sample((px + (sx + 0.5f) / kSamples) / size, (py + (sy + 0.5f) / kSamples) / size);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(size) +
                                     static_cast<std::size_t>(px)) * 4];
            const float n = kSamples * kSamples;
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            p[0] = byte(a > 0 ? r / a : 0);
            p[1] = byte(a > 0 ? g / a : 0);
            p[2] = byte(a > 0 ? b / a : 0);
            p[3] = byte(a / n);
        }
    return rgba;
}

} // namespace garden_assets
