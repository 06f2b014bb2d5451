/*
 * Converts between a normalised position and the place of the content in its viewport. The
 * setters, drags and the wheel change the stored position and then call UpdateContent, which
 * places the content and marks this object changed. Overhang comes first in each placement, drag
 * and wheel step: it finds the two rects, lays the content out and measures what can be scrolled,
 * and when it fails nothing moves. Code that assigns the public fields directly is noticed by
 * CheckSettings, which compares them with the values last seen.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::DeclareFields(Fields<ScrollRect>& f) {
    f.Optional("content", &ScrollRect::content)
        .Optional("viewport", &ScrollRect::viewport)
        .Optional("horizontal", &ScrollRect::horizontal)
        .Optional("vertical", &ScrollRect::vertical)
        .Optional("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Optional("horizontalNormalizedPosition", &ScrollRect::_horizontalPosition)
        .Optional("verticalNormalizedPosition", &ScrollRect::_verticalPosition);
}
ENGINE_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::Awake() {
    // The fields are filled in without going through the setters, so the range is enforced here.
    _horizontalPosition = Mathf::Clamp01(_horizontalPosition);
    _verticalPosition = Mathf::Clamp01(_verticalPosition);
    RectTransform::Enter(*this, &UiParts::scroll);
    // Taken now so that the first CheckSettings does not report the loaded settings as a change.
    _seenContent = content.Get();
    _seenViewport = viewport.Get();
    _seenHorizontal = horizontal;
    _seenVertical = vertical;
    if (EventSystem* events = EventSystem::Get()) events->Watch(this);
}

void ScrollRect::OnEnable() { RectTransform::MarkChanged(*this, false); }
void ScrollRect::OnDisable() { RectTransform::MarkChanged(*this, false); }

void ScrollRect::OnDestroy() {
    RectTransform::Leave(*this, &UiParts::scroll);
    if (EventSystem* events = EventSystem::Find()) events->Unwatch(this);
}

// The public fields have no setters, so a change shows only by comparison. The seen pointers are
// compared and never followed.
void ScrollRect::CheckSettings() {
    const RectTransform* moved = content.Get();
    // The field itself: its fall-back, the object's own rect, stays while the object does.
    const RectTransform* view = viewport.Get();
    if (moved == _seenContent && view == _seenViewport && horizontal == _seenHorizontal && vertical == _seenVertical)
        return;
    _seenContent = moved;
    _seenViewport = view;
    _seenHorizontal = horizontal;
    _seenVertical = vertical;
    RectTransform::MarkChanged(*this, false);
}

RectTransform* ScrollRect::viewportRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

// The out parameters are usable only when this returns true; on false either pointer may be null
// and the overhang is not set.
bool ScrollRect::Overhang(RectTransform*& view, RectTransform*& moved, Vector2& overhang) {
    view = viewportRect();
    moved = content.Get();
    if (!view || !moved) return false;
    if (moved->transform().parent() != &view->transform()) {
        if (!_reportedContent)
            Debug::LogError("ScrollRect '" + gameObject().name() +
                            "': the content must be a direct child of the viewport; it does not scroll");
        _reportedContent = true;
        return false;
    }
    // Must come before the rects are read: a layout can resize the content, and the overhang would
    // be measured from the old size.
    if (LayoutGroup* layout = moved->parts().layout; layout && layout->isActiveAndEnabled()) layout->LayOut();
    // Changes of the content are changes of where this view puts it.
    if (moved->_node.scrolledBy.Get() != this) moved->_node.scrolledBy = this;
    const Rect v = view->rect(), c = moved->rect();
    overhang = {std::max(0.0f, c.width - v.width), std::max(0.0f, c.height - v.height)};
    return true;
}

// Visit calls PlaceContent directly instead, as marking there would ask for another layout after
// every build.
void ScrollRect::UpdateContent() {
    PlaceContent();
    RectTransform::MarkChanged(*this, false);
}

void ScrollRect::PlaceContent() {
    RectTransform *view = nullptr, *moved = nullptr;
    Vector2 overhang;
    if (!Overhang(view, moved, overhang)) return;
    const Rect v = view->_rect, c = moved->_rect;
    const Vector3 now = moved->transform().localPosition();
    // Starts from the current place, so an axis that is switched off keeps its coordinate.
    Vector2 pivot{now.x, now.y};
    // With a viewport from x 0, an overhang of 200, content starting 150 left of its pivot and
    // position 0.5, the pivot goes to 0 - 100 + 150 = 50 and the left edge to -100.
    if (horizontal) pivot.x = v.x - _horizontalPosition * overhang.x - c.x;
    // Aligned by the top edges, so content that fits (overhang 0) sits at the top. At position 0
    // the content is raised by the whole overhang, which brings the bottom edges together.
    if (vertical) pivot.y = v.y + v.height + (1 - _verticalPosition) * overhang.y - (c.y + c.height);
    moved->MovePivotTo(pivot, v);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    // A NaN fails the comparison and becomes 0.
    _horizontalPosition = Mathf::Clamp01(position >= 0 ? position : 0.0f);
    UpdateContent();
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    _verticalPosition = Mathf::Clamp01(position >= 0 ? position : 0.0f);
    UpdateContent();
}

void ScrollRect::MoveContent(Vector2 by, Vector2 overhang) {
    // Content moved right shows more of its left part; moved up, more of its bottom.
    if (horizontal && overhang.x > 0) _horizontalPosition = Mathf::Clamp01(_horizontalPosition - by.x / overhang.x);
    // With an overhang of 200, moving up by 20 lowers the position by 0.1. An axis without
    // overhang keeps its position, which also avoids dividing by zero.
    if (vertical && overhang.y > 0) _verticalPosition = Mathf::Clamp01(_verticalPosition - by.y / overhang.y);
    UpdateContent();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform *view = nullptr, *moved = nullptr;
    Vector2 overhang;
    if (!Overhang(view, moved, overhang)) return;
    // The content follows the finger: screen pixels to the viewport's units.
    const Vector3 scale = view->transform().lossyScale();
    // An axis scaled to zero has no units to convert to, so it does not move.
    MoveContent({scale.x != 0 ? e.delta.x / scale.x : 0, scale.y != 0 ? e.delta.y / scale.y : 0}, overhang);
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    RectTransform *view = nullptr, *moved = nullptr;
    Vector2 overhang;
    // An infinite or NaN sensitivity could make the position NaN, as infinity times a zero delta
    // does.
    if (!Overhang(view, moved, overhang) || !(std::isfinite(scrollSensitivity))) return;
    // Turned away from the user the wheel goes up the page: the content moves down; right moves it left.
    MoveContent({-e.scrollDelta.x * scrollSensitivity, -e.scrollDelta.y * scrollSensitivity}, overhang);
}

} // namespace engine
