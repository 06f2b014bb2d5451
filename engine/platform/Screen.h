#pragma once

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// The device screen in pixels, origin at the bottom left, y up. Headless it is 1280 x 720 unless
// told otherwise, and its safe area is the whole screen.
class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    // Sets the size; the safe area becomes the whole screen.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
};

} // namespace engine
