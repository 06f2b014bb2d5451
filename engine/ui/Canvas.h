#pragma once
#include <span>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class Fields;

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
std::span<const std::string_view> EnumNames(CanvasRenderMode);

// The root of a UI tree. A screen-space canvas covers the screen: it keeps its Transform at the
// screen's centre, scaled by scaleFactor, so its units are reference pixels and its children's world
// positions are screen pixels. A world-space canvas stays where its Transform puts it (its scale turns
// canvas units into world units); its size is its RectTransform's sizeDelta, and it takes no touches.
//
// Canvases draw, and take touches, by sortOrder (higher on top), then in the order they were enabled;
// within one canvas later objects in hierarchy pre-order are on top. A canvas under another UI object
// is part of that object's canvas.
class Canvas final : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    int sortOrder = 0;
    // The screen size the layout was made for; the canvas scales it to the device's screen.
    Vector2 referenceResolution{1280, 720};
    // 0 scales by the width ratio, 1 by the height ratio, between them a logarithmic blend.
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit (1 in world space).
    float scaleFactor() const;
    // Starts a tree of its own: no RectTransform above it.
    bool IsRoot() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(Fields<Canvas>& f);

private:
    friend class RectTransform;
    friend class UiDrawList;

    // Places a root canvas (a screen-space one covers the screen) and returns its rect in its own
    // units, relative to its pivot.
    Rect PlaceRoot();

    bool _validReference = true;
};

} // namespace engine
