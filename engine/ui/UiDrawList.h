#pragma once
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/Screen.h"

namespace engine {

class Canvas;
class GameObject;
class Image;
class OutlineEffect;
class RectTransform;
class ScrollRect;
class Text;

// One drawn UI object: its image or text (or both) and where it is this frame.
struct UiElement {
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    // Set while the outline is enabled.
    OutlineEffect* outline = nullptr;
    Canvas* canvas = nullptr;
    // In the root canvas's own units, relative to its pivot (the canvas Transform maps them to the world).
    Rect canvasRect;
    // Screen pixels; screen-space canvases only.
    Rect screenRect;
    // Screen pixels: the scroll viewports above it clip it there.
    Rect clip;
    // Product of the canvas groups above it, 0..1; multiplies the colour's alpha.
    float alpha = 1;
    // It takes touches: an enabled image with raycastTarget, on a screen-space canvas, no canvas group
    // above it blocking nothing.
    bool touchTarget = false;
};

// Lays out every canvas and lists the drawn objects in draw order (canvases by sort order, then each
// tree in pre-order); later elements are drawn over earlier ones. The buffers are kept between
// builds, so a frame allocates nothing once they have grown. The list holds raw pointers: it is valid
// until the scene changes, so rebuild it before reading it in a new frame.
//
// A scroll view's viewport takes the touches over it that nothing inside it takes (the gaps between
// rows, rows without an image of their own), so a list drags from anywhere over it, as a list does.
class UiDrawList {
public:
    // `canvases` in draw order; only active root canvases are walked.
    void Build(std::span<Canvas* const> canvases);
    const std::vector<UiElement>& elements() const { return _elements; }
    // The object of the topmost touch target containing the point (a viewport counts as one), or null.
    GameObject* HitTest(Vector2 screenPoint) const;

private:
    struct Walk;
    // A scroll view's viewport as a touch target under everything drawn inside it.
    struct Viewport {
        RectTransform* rect;
        ScrollRect* scroll;
        Rect screenRect;
        Rect clip;
        // How many elements were drawn before it: it lies over those.
        std::size_t over;
    };
    void Visit(GameObject& object, RectTransform& rt, const Walk& walk);
    bool Hits(const Viewport& v, Vector2 p) const;

    std::vector<UiElement> _elements;
    std::vector<Viewport> _viewports;
};

} // namespace engine
