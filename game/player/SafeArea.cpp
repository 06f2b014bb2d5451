#include "game/player/SafeArea.h"

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

SafeArea::SafeArea(engine::RectTransform* rectTransform) : _rectTransform(rectTransform) {
    ApplySafeArea();
}

void SafeArea::ApplySafeArea() {
    engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // A minimised window has no size to divide by: the rect keeps its anchors.
    if (!(w > 0 && h > 0)) return;
    const engine::Rect area = engine::Screen::safeArea();
    rect->SetAnchors({area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h});
}

} // namespace game
