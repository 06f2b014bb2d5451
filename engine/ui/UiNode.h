#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiElement.h"

namespace engine {

class RectTransform;
class ScrollRect;

// Screen points a subtree may take touches at: a box around its touch targets' and viewports' rects,
// edges included (a superset of what Rect::Contains takes). Empty until something is added.
struct HitBounds {
    float x0 = 1e38f, y0 = 1e38f, x1 = -1e38f, y1 = -1e38f;

    void Add(const Rect& r);
    void Add(const HitBounds& b);
    bool Contains(Vector2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// What the layout walk carries down the tree: the object's frame in root-canvas units, and the state of the
// canvas groups and scroll viewports above it.
struct UiFrame {
    Canvas* canvas = nullptr;
    bool screenSpace = false;
    Vector2 screenOrigin;
    float screenScale = 1;
    Vector2 origin;
    Vector2 scale{1, 1};
    float alpha = 1;
    bool blocks = true;
    Rect clip;
    const RectTransform* pendingViewport = nullptr;
    ScrollRect* pendingScroll = nullptr;
};

// What the UI's layout (UiDrawList) keeps on each UI object between frames: the object as laid out and
// drawn last time, and whether it or something below it changed since. Changes mark the node (see
// RectTransform); a frame lays out again only the marked subtrees and keeps everything else.
//
// The raw pointers here are read only while the node is unmarked: a destroyed child or part marks its
// node when it is destroyed, before it is freed.
struct UiNode {
    // A child as the list holds it: its elements are `count` entries from `offset` past the node's first.
    // `rect` is only compared, never followed, until the child is found among the live children again.
    struct Kid {
        RectTransform* rect;
        HitBounds bounds;
        std::uint32_t count;
        std::uint32_t offset;
    };

    // Its element in the draw list, when `drawn`.
    UiElement element;
    // The frame its children are placed in: its own, after its canvas group and scroll view.
    UiFrame frame;
    // Its active children with a RectTransform, by sibling order, and the bounds of their touch targets.
    std::vector<Kid> kids;
    // Its subtree's touch targets. After a change below it they only grow, until it is laid out again.
    HitBounds bounds;
    // A scroll view's viewport, a touch target under everything drawn inside it.
    Rect viewportRect;
    Rect viewportClip;
    ScrollRect* viewportScroll = nullptr;
    // The scroll view that placed it as its content.
    Ref<ScrollRect> scrolledBy;
    // Elements of its subtree in the draw list.
    std::uint32_t count = 0;
    // Its place among its parent's kids.
    std::uint32_t slot = 0;
    bool drawn = false;
    bool viewport = false;
    // It and its subtree are laid out again (a new object starts so).
    bool dirty = true;
    // Something below it is.
    bool dirtyBelow = false;
    // Its placement (rect or position) changed since it was last laid out.
    bool moved = false;
};

} // namespace engine
