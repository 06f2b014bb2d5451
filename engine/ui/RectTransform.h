#pragma once
#include "engine/math/Vector.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiNode.h"

namespace engine {

template <class T>
class Fields;
class GameObject;
class CanvasGroup;
class Image;
class Text;
class OutlineEffect;
class LayoutGroup;
class ScrollRect;

// The UI parts on one object. Each part enters itself here in its Awake and leaves in its OnDestroy,
// so the frame's layout walk reads them without looking components up.
struct UiParts {
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    OutlineEffect* outline = nullptr;
    LayoutGroup* layout = nullptr;
    ScrollRect* scroll = nullptr;
};

// The layout of a UI object, a component beside its Transform.
//
// Its rect sits in the parent's rect: the size is the parent's size times (anchorMax - anchorMin)
// plus sizeDelta, and its pivot (a fraction of its own rect) stands at the anchor point (the anchors
// interpolated by the pivot, in the parent's rect) plus anchoredPosition. Units are canvas units.
//
// The Transform follows the layout: its local x, y is the pivot's position relative to the parent's
// pivot, in the parent's units (z, rotation and scale are left alone), so under a screen-space canvas
// Transform::position() is the pivot in screen pixels. A direct write to the Transform's local x, y
// (a tween moving the object) is read back into anchoredPosition at the next layout. The local scale
// scales the rect about its pivot; rotation is not applied to rects.
//
// A RectTransform without a parent RectTransform is a root: a canvas sizes it (a screen-space canvas
// covers the screen), otherwise its size is sizeDelta; a root never moves its Transform.
//
// The frame's layout (UiDrawList) keeps each object as it laid it out until something that decides it
// changes: the setters here, a write to the Transform, the children or the parts of the object, activation.
// It watches the Transform for that (ITransformWatcher).
class RectTransform final : public Component, private ITransformWatcher {
public:
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    // Reads back a direct write to the Transform first.
    Vector2 anchoredPosition();

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);

    // Lays out the chain above it, then gives its rect in its own units, relative to its pivot
    // (x, y is the lower-left corner).
    Rect rect();
    // Its pivot in world space: screen pixels under a screen-space canvas.
    Vector3 worldPosition();
    // Its rect in screen pixels (screen-space canvases).
    Rect screenRect();
    // A screen point in its own units, relative to its pivot (screen-space canvases).
    Vector2 ScreenToLocal(Vector2 screenPoint);

    const UiParts& parts() const { return _parts; }

    // The RectTransform of an object, or null: GetComponent without its casts, for the frame's walk.
    static RectTransform* Of(const GameObject& object);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Lays it and its subtree out again at the next layout. With `placement` its place or size may change
    // too, so whoever places it (a layout group above it, the scroll view it is the content of) lays out
    // again instead.
    void MarkChanged(bool placement);
    // For the parts: lays out the object of `part` again at the next layout.
    static void MarkChanged(const Component& part, bool placement);

    static void DeclareFields(Fields<RectTransform>& f);

    // For the parts' Awake and OnDestroy: enters or leaves `part` in the slot of the RectTransform
    // on its object (a slot keeps the first part that entered).
    template <class T>
    static void Enter(T& part, T* UiParts::*slot) {
        if (auto* rt = Of(part.gameObject()))
            if (!(rt->_parts.*slot)) {
                rt->_parts.*slot = &part;
                rt->MarkChanged(false);
            }
    }
    template <class T>
    static void Leave(T& part, T* UiParts::*slot) {
        if (auto* rt = Of(part.gameObject()))
            if (rt->_parts.*slot == &part) {
                rt->_parts.*slot = nullptr;
                rt->MarkChanged(false);
            }
    }

private:
    friend class UiDrawList;
    friend class LayoutGroup;
    friend class HorizontalLayoutGroup;
    friend class VerticalLayoutGroup;
    friend class GridLayoutGroup;
    friend class ScrollRect;

    // Everything its setters decide, to tell whether a setter changed anything.
    struct Shape {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;
        float x, y;
    };
    Shape shape() const;
    // Marks it when `before` differs from its shape now.
    void MarkChangedSince(const Shape& before);
    // A setter's change: what is pending read back first, `assign` applied, laid out again and marked.
    template <class Assign>
    void Change(Assign assign);
    void OnTransformChanged(TransformChange change) override;
    // Its parent's RectTransform, or null.
    RectTransform* ParentRect() const;
    // Whoever decides its place and size: a live layout group on its parent, or the scroll view it is the
    // content of; null when it places itself.
    RectTransform* Placer() const;
    // Sets its size, for a layout group fitting its content (no mark: the layout does the rest).
    void Resize(Vector2 sizeDelta);

    // Places the chain above it and then itself.
    void Refresh();
    // Places it in its parent's rect (parent units, relative to the parent's pivot): reads back a direct
    // write to the Transform, computes the rect and writes the Transform.
    void Place(const Rect& parentRect);
    Vector2 AnchorPoint(const Rect& parentRect) const;
    Vector2 SizeIn(const Rect& parentRect) const;
    // Layout and scrolling decide where it goes: collapses the anchors to one point, sets the size and
    // puts the pivot at `pivotPosition` (parent units), over any direct write to the Transform.
    void Arrange(Vector2 anchor, Vector2 size, Vector2 pivotPosition, const Rect& parentRect);
    // Puts the pivot at `pivotPosition` keeping anchors and size.
    void MovePivotTo(Vector2 pivotPosition, const Rect& parentRect);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    Rect _rect;
    // The Transform's local x, y as last written, to tell a direct write from our own.
    Vector2 _written;
    bool _placed = false;
    // Set while it writes its own Transform, which it need not be told of.
    bool _writing = false;
    UiParts _parts;
    UiNode _node;
};

} // namespace engine
