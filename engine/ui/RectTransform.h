#pragma once
#include "engine/math/Vector.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"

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
class RectTransform final : public Component {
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

    static void DeclareFields(Fields<RectTransform>& f);

    // For the parts' Awake and OnDestroy: enters or leaves `part` in the slot of the RectTransform
    // on its object (a slot keeps the first part that entered).
    template <class T>
    static void Enter(T& part, T* UiParts::*slot) {
        if (auto* rt = Of(part.gameObject()))
            if (!(rt->_parts.*slot)) rt->_parts.*slot = &part;
    }
    template <class T>
    static void Leave(T& part, T* UiParts::*slot) {
        if (auto* rt = Of(part.gameObject()))
            if (rt->_parts.*slot == &part) rt->_parts.*slot = nullptr;
    }

private:
    friend class UiDrawList;
    friend class LayoutGroup;
    friend class HorizontalLayoutGroup;
    friend class VerticalLayoutGroup;
    friend class GridLayoutGroup;
    friend class ScrollRect;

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
    UiParts _parts;
};

} // namespace engine
