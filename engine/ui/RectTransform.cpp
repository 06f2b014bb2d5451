/*
 * Computes a UI object's rect from its parent's and keeps its Transform in step. Refresh climbs to
 * the root and places each rect on the way back down, so rect() and the setters work on current
 * values between frames too. Place also takes up positions written directly to the Transform,
 * which it recognises by comparing with the value it wrote last. MarkChanged flags the object to
 * lay out again and the path of ancestors leading to it, for the frame's layout walk.
 */
#include "engine/ui/RectTransform.h"

#include <cstring>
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
        if (auto* g = dynamic_cast<CanvasGroup*>(c); g && !_parts.group) _parts.group = g;
        if (auto* i = dynamic_cast<Image*>(c); i && !_parts.image) _parts.image = i;
        if (auto* t = dynamic_cast<Text*>(c); t && !_parts.text) _parts.text = t;
        if (auto* o = dynamic_cast<OutlineEffect*>(c); o && !_parts.outline) _parts.outline = o;
        if (auto* l = dynamic_cast<LayoutGroup*>(c); l && !_parts.layout) _parts.layout = l;
        if (auto* s = dynamic_cast<ScrollRect*>(c); s && !_parts.scroll) _parts.scroll = s;
    }
    Refresh();
    // Takes the Transform only if it has no watcher yet; OnDestroy gives it up only if this
    // component is still the one watching.
    if (!transform().watcher()) transform().SetWatcher(this);
}

// Coming or going, it changes its parent's list of children.
void RectTransform::OnEnable() {
    if (RectTransform* parent = ParentRect()) parent->MarkChanged(true);
}

void RectTransform::OnDisable() {
    if (RectTransform* parent = ParentRect()) parent->MarkChanged(true);
}

void RectTransform::OnDestroy() {
    if (transform().watcher() == this) transform().SetWatcher(nullptr);
}

// Moves that Place itself makes are ignored through _writing; otherwise laying an object out would
// mark it as changed again.
void RectTransform::OnTransformChanged(TransformChange change) {
    switch (change) {
    case TransformChange::Placement:
        // A root's Transform is the canvas's (the layout reads the canvas itself each frame).
        if (!_writing && ParentRect()) MarkChanged(true);
        break;
    case TransformChange::Children: MarkChanged(true); break;
    case TransformChange::Components:
        // Once this component is destroyed the object no longer takes part in layout, so the
        // parent is marked for having lost a child.
        if (!IsDestroyed()) MarkChanged(false);
        else if (RectTransform* parent = ParentRect()) parent->MarkChanged(true);
        break;
    }
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = transform().parent();
    return parent ? Of(parent->gameObject()) : nullptr;
}

RectTransform* RectTransform::Placer() const {
    // The scrolledBy link alone is not enough: it counts only while the scroll view is enabled,
    // still names this as its content and is still above it. It is tried before the parent's
    // layout group.
    if (ScrollRect* scroll = _node.scrolledBy.Get();
        scroll && scroll->enabled() && scroll->content.Get() == this && transform().IsChildOf(&scroll->transform()))
        return Of(scroll->gameObject());
    RectTransform* parent = ParentRect();
    LayoutGroup* layout = parent ? parent->_parts.layout : nullptr;
    return layout && !layout->IsDestroyed() && layout->enabled() ? parent : nullptr;
}

void RectTransform::MarkChanged(bool placement) {
    RectTransform* marked = this;
    if (placement)
        while (RectTransform* placer = marked->Placer()) marked = placer;
    if (marked->_node.dirty) return;
    marked->_node.dirty = true;
    // Stops at the first ancestor already flagged, relying on the path above that one being
    // flagged too. Code that clears these flags must keep that rule, or changes further down would
    // go unseen.
    for (RectTransform* above = marked->ParentRect(); above && !above->_node.dirty && !above->_node.dirtyBelow;
         above = above->ParentRect())
        above->_node.dirtyBelow = true;
}

void RectTransform::MarkChanged(const Component& part, bool placement) {
    if (RectTransform* rt = Of(part.gameObject())) rt->MarkChanged(placement);
}

RectTransform::Shape RectTransform::shape() const {
    const Vector3 at = transform().localPosition();
    return {_anchorMin, _anchorMax, _pivot, _anchoredPosition, _sizeDelta, _rect, at.x, at.y};
}

void RectTransform::MarkChangedSince(const Shape& before) {
    // Compared bit for bit: a value that is not a number is unchanged when it stays so.
    const Shape now = shape();
    if (std::memcmp(&before, &now, sizeof(Shape)) != 0) MarkChanged(true);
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

// The pivot picks the point between the anchors: with anchors 0 and 1, pivot 0.25 and a parent
// rect from x -100 with width 200, the point is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorPoint(const Rect& parentRect) const {
    Vector2 a{Mathf::LerpUnclamped(_anchorMin.x, _anchorMax.x, _pivot.x),
              Mathf::LerpUnclamped(_anchorMin.y, _anchorMax.y, _pivot.y)};
    return {parentRect.x + parentRect.width * a.x, parentRect.y + parentRect.height * a.y};
}

// Stretched anchors make sizeDelta a margin: a parent width of 200, anchors 0 and 1 and sizeDelta
// -20 give 180. Equal anchors leave sizeDelta as the whole size.
Vector2 RectTransform::SizeIn(const Rect& parentRect) const {
    return {parentRect.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            parentRect.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

void RectTransform::Place(const Rect& parentRect) {
    Vector2 anchor = AnchorPoint(parentRect);
    Vector3 local = transform().localPosition();
    // A position other than the last one written came from outside and is adopted. With the anchor
    // at 50 and 60 written, a tween's 75 turns anchoredPosition from 10 into 25. While _placed is
    // false this is skipped, so the first placement and a position just set win over the
    // Transform.
    if (_placed && (local.x != _written.x || local.y != _written.y))
        _anchoredPosition = Vector2{local.x, local.y} - anchor;
    Vector2 size = SizeIn(parentRect);
    const Rect was = _rect;
    _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    Vector2 at = anchor + _anchoredPosition;
    bool moved = std::memcmp(&was, &_rect, sizeof(Rect)) != 0;
    // Writes only on a real difference, so an object at rest causes no Transform change.
    if (at.x != local.x || at.y != local.y) {
        _writing = true;
        transform().SetLocalPosition({at.x, at.y, local.z});
        _writing = false;
        moved = true;
    }
    // Raised here but never lowered, so a second Place that changes nothing does not hide an
    // earlier move.
    if (moved) _node.moved = true;
    _written = at;
    _placed = true;
}

void RectTransform::Refresh() {
    Transform* parent = transform().parent();
    RectTransform* above = parent ? Of(parent->gameObject()) : nullptr;
    if (above) {
        // rect() refreshes the parent first, which recurses up to the root, so the cost of one
        // call grows with the depth.
        Place(above->rect());
        return;
    }
    if (Canvas* canvas = GetComponent<Canvas>()) {
        _rect = canvas->PlaceRoot();
        return;
    }
    _rect = {-_pivot.x * _sizeDelta.x, -_pivot.y * _sizeDelta.y, _sizeDelta.x, _sizeDelta.y};
}

void RectTransform::Resize(Vector2 sizeDelta) {
    Refresh();
    _sizeDelta = sizeDelta;
    Refresh();
}

void RectTransform::Arrange(Vector2 anchor, Vector2 size, Vector2 pivotPosition, const Rect& parentRect) {
    // The anchors must be set before MovePivotTo, which measures from the anchor point they give.
    _anchorMin = _anchorMax = anchor;
    _sizeDelta = size;
    MovePivotTo(pivotPosition, parentRect);
}

void RectTransform::MovePivotTo(Vector2 pivotPosition, const Rect& parentRect) {
    // The reverse of Place, which adds the anchor point back and so lands on pivotPosition.
    // Clearing _placed keeps it from taking the Transform's old position for a direct write and
    // overwriting this one.
    _anchoredPosition = pivotPosition - AnchorPoint(parentRect);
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
template <class Assign>
void RectTransform::Change(Assign assign) {
    // Taken before the Refresh, so that a pending direct write it reads back, or a new parent
    // size, also counts as a change.
    const Shape before = shape();
    Refresh();
    assign();
    Refresh();
    MarkChangedSince(before);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Change([&] { _anchorMin = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Change([&] { _anchorMax = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Change([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    Change([&] { _pivot = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Change([&] { _sizeDelta = v; });
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Change([&] {
        _anchoredPosition = v;
        _placed = false;
    });
}

Vector3 RectTransform::worldPosition() {
    Refresh();
    return transform().position();
}

Rect RectTransform::screenRect() {
    Refresh();
    Vector3 at = transform().position();
    Vector3 scale = transform().lossyScale();
    // Scales about the pivot: at 500 with scale 2, a rect with x -50 and width 100 starts at 400
    // and is 200 wide.
    Rect r{at.x + _rect.x * scale.x, at.y + _rect.y * scale.y, _rect.width * scale.x, _rect.height * scale.y};
    // A negative scale mirrors the rect; the corner moves so that the size is positive again: x
    // 100 with width -40 becomes x 60 with width 40.
    if (r.width < 0) r.x += r.width, r.width = -r.width;
    if (r.height < 0) r.y += r.height, r.height = -r.height;
    return r;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) {
    Refresh();
    Vector3 at = transform().position();
    Vector3 scale = transform().lossyScale();
    // Undoes the scaling of screenRect: with the pivot at 500 and scale 2, screen x 540 is 20. An
    // axis scaled to zero has no inverse and gives 0.
    return {scale.x != 0 ? (screenPoint.x - at.x) / scale.x : 0, scale.y != 0 ? (screenPoint.y - at.y) / scale.y : 0};
}

} // namespace engine
