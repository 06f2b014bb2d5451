/*
 * Blends colors channel by channel and converts between RGB and HSV, with hue as a fraction of a
 * full turn.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1};
    float hh = Mathf::Repeat(h, 1.0f) * 6.0f;
    if (!(hh >= 0.0f && hh < 6.0f)) hh = 0.0f; // 6 wraps to red; NaN has no sector
    // Each sector is a sixth of the hue circle and f the way through it. With h = 0.5 and s = v =
    // 1, sector is 3, f is 0, and the result is cyan (0, 1, 1).
    int sector = static_cast<int>(hh);
    float f = hh - static_cast<float>(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0.0f;
    // Greys have no hue; 0 stands in and the division by d is avoided.
    if (d <= 0) {
        h = 0;
        return;
    }
    if (mx == c.r) h = (c.g - c.b) / d;
    else if (mx == c.g) h = 2.0f + (c.b - c.r) / d;
    else h = 4.0f + (c.r - c.g) / d;
    h /= 6.0f;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.083, wrapped to 0.917.
    if (h < 0) h += 1.0f;
}

} // namespace engine
