/*
 * Holds one shared screen size and safe area, which the getters read and the setters replace.
 */
#include "engine/platform/Screen.h"

namespace engine {
namespace {
struct ScreenState {
    int width = 1280, height = 720;
    Rect safe{0, 0, 1280, 720};
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
} // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
Rect Screen::safeArea() { return S().safe; }

void Screen::SetSize(int width, int height) {
    // A size that is not positive is ignored whole.
    if (width <= 0 || height <= 0) return;
    S().width = width;
    S().height = height;
    // This overwrites a custom safe area, so call SetSafeArea after SetSize.
    S().safe = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(Rect area) { S().safe = area; }

} // namespace engine
