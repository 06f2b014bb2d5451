/*
 * Computes a rect from anchors, pivot and size against the parent's rect, and keeps the
 * Transform's local position in step. Reads and setters go through Refresh, which brings the
 * ancestors up to date first, so no change notifications are needed. Place also accepts positions
 * written straight to the Transform, by comparing them with the last one it wrote. Layout groups
 * use Arrange, which overrides such writes.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/content/Content.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OutlineEffect.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

void RectTransform::DeclareFields(Fields<RectTransform>& f) {
    f.Optional("anchorMin", &RectTransform::_anchorMin)
        .Optional("anchorMax", &RectTransform::_anchorMax)
        .Optional("pivot", &RectTransform::_pivot)
        .Optional("anchoredPosition", &RectTransform::_anchoredPosition)
        .Optional("sizeDelta", &RectTransform::_sizeDelta);
}
ENGINE_REGISTER_COMPONENT(RectTransform);

void RectTransform::Awake() {
    // Parts listed after this one enter themselves when they wake; those before it are awake already.
    for (const auto& owned : gameObject().components()) {
        Component* c = owned.get();
        if (c == this) break;
        if (c->IsDestroyed()) continue;
        // The first component of each kind wins; later ones do not replace it.
        if (auto* g = dynamic_cast<CanvasGroup*>(c); g && !_parts.group) _parts.group = g;
        if (auto* i = dynamic_cast<Image*>(c); i && !_parts.image) _parts.image = i;
        if (auto* t = dynamic_cast<Text*>(c); t && !_parts.text) _parts.text = t;
        if (auto* o = dynamic_cast<OutlineEffect*>(c); o && !_parts.outline) _parts.outline = o;
        if (auto* l = dynamic_cast<LayoutGroup*>(c); l && !_parts.layout) _parts.layout = l;
        if (auto* s = dynamic_cast<ScrollRect*>(c); s && !_parts.scroll) _parts.scroll = s;
    }
    Refresh();
}

RectTransform* RectTransform::Of(const GameObject& object) {
    // The class is final, so comparing the exact type is enough; the Transform comes first and is skipped.
    const auto& components = object.components();
    for (std::size_t i = 1; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (typeid(*c) == typeid(RectTransform) && !c->IsDestroyed()) return static_cast<RectTransform*>(c);
    }
    return nullptr;
}

Vector2 RectTransform::AnchorPoint(const Rect& parentRect) const {
    // Between spread anchors the reference point follows the pivot: anchors 0 and 1 with pivot 0.5
    // give the parent's middle.
    Vector2 a{Mathf::LerpUnclamped(_anchorMin.x, _anchorMax.x, _pivot.x),
              Mathf::LerpUnclamped(_anchorMin.y, _anchorMax.y, _pivot.y)};
    return {parentRect.x + parentRect.width * a.x, parentRect.y + parentRect.height * a.y};
}

// sizeDelta is added to the span between the anchors: in a 200 wide parent, anchors 0 and 1 with
// sizeDelta.x -20 give 180. Coinciding anchors leave sizeDelta as the whole size.
Vector2 RectTransform::SizeIn(const Rect& parentRect) const {
    return {parentRect.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            parentRect.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

void RectTransform::Place(const Rect& parentRect) {
    Vector2 anchor = AnchorPoint(parentRect);
    Vector3 local = transform().localPosition();
    // A position differing from the last one written was set from outside and is taken over. With
    // the anchor at 50 and 60 written, moving the Transform to 75 makes the anchored position 25.
    // Before the first placement the Transform's position is ignored.
    if (_placed && (local.x != _written.x || local.y != _written.y))
        _anchoredPosition = Vector2{local.x, local.y} - anchor;
    Vector2 size = SizeIn(parentRect);
    // The origin is the pivot, so a centred pivot puts the lower-left corner at minus half the
    // size.
    _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    Vector2 at = anchor + _anchoredPosition;
    if (at.x != local.x || at.y != local.y) transform().SetLocalPosition({at.x, at.y, local.z});
    _written = at;
    _placed = true;
}

void RectTransform::Refresh() {
    Transform* parent = transform().parent();
    RectTransform* above = parent ? Of(parent->gameObject()) : nullptr;
    if (above) {
        // Calling rect() refreshes the parent first, so the update climbs the chain and runs from
        // the top down. A parent object without a RectTransform ends the chain.
        Place(above->rect());
        return;
    }
    if (Canvas* canvas = GetComponent<Canvas>()) {
        _rect = canvas->PlaceRoot();
        return;
    }
    // With neither a parent rect nor a canvas, anchors have nothing to refer to, so sizeDelta is
    // the size and the Transform is left alone.
    _rect = {-_pivot.x * _sizeDelta.x, -_pivot.y * _sizeDelta.y, _sizeDelta.x, _sizeDelta.y};
}

void RectTransform::Arrange(Vector2 anchor, Vector2 size, Vector2 pivotPosition, const Rect& parentRect) {
    _anchorMin = _anchorMax = anchor;
    _sizeDelta = size;
    // Comes last because the anchored position is computed from the new anchors.
    MovePivotTo(pivotPosition, parentRect);
}

void RectTransform::MovePivotTo(Vector2 pivotPosition, const Rect& parentRect) {
    _anchoredPosition = pivotPosition - AnchorPoint(parentRect);
    // Otherwise Place could take the Transform's old position for an outside write and overwrite
    // the new anchored position.
    _placed = false;
    Place(parentRect);
}

Rect RectTransform::rect() {
    Refresh();
    return _rect;
}

Vector2 RectTransform::anchoredPosition() {
    Refresh();
    return _anchoredPosition;
}

// Each setter first reads back a pending direct write to the Transform, so the change applies to
// where the object is now, then lays it out again.
void RectTransform::SetAnchorMin(Vector2 v) {
    Refresh();
    _anchorMin = v;
    // The anchored position is kept, so moving an anchor moves the object with it.
    Refresh();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Refresh();
    _anchorMax = v;
    Refresh();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Refresh();
    _anchorMin = min;
    _anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vector2 v) {
    Refresh();
    _pivot = v;
    Refresh();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Refresh();
    _sizeDelta = v;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Refresh();
    _anchoredPosition = v;
    // Makes the next placement use the new value even if the Transform no longer matches the last
    // write.
    _placed = false;
    Refresh();
}

Vector3 RectTransform::worldPosition() {
    Refresh();
    return transform().position();
}

Rect RectTransform::screenRect() {
    Refresh();
    Vector3 at = transform().position();
    Vector3 scale = transform().lossyScale();
    // Position and scale are applied but rotation is not, so a rotated object gets an unrotated
    // rect.
    Rect r{at.x + _rect.x * scale.x, at.y + _rect.y * scale.y, _rect.width * scale.x, _rect.height * scale.y};
    // Negative scale mirrors the rect: x 100 with width -40 becomes x 60 with width 40.
    if (r.width < 0) r.x += r.width, r.width = -r.width;
    if (r.height < 0) r.y += r.height, r.height = -r.height;
    return r;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) {
    Refresh();
    Vector3 at = transform().position();
    Vector3 scale = transform().lossyScale();
    // The result is relative to the pivot, like rect(). An axis scaled to zero gives 0 instead of
    // dividing by zero.
    return {scale.x != 0 ? (screenPoint.x - at.x) / scale.x : 0, scale.y != 0 ? (screenPoint.y - at.y) / scale.y : 0};
}

} // namespace engine
