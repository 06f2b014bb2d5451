#pragma once
#include "engine/platform/Screen.h"

namespace engine {

class Canvas;
class Image;
class OutlineEffect;
class RectTransform;
class Text;

// One drawn UI object: its image or text (or both) and where it is as of the last layout.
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
    // Canvas units per unit of its own rect: the local scales above it (outline offsets and font sizes
    // are in its own units).
    float unitScale = 1;
    // It has an image, on a screen-space canvas, and no canvas group above it blocks nothing.
    bool touchable = false;

    // It takes touches: touchable, and its image is enabled with raycastTarget on now.
    bool touchTarget() const;
};

} // namespace engine
