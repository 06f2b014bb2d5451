#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

template <class T>
class Fields;
class RectTransform;

// A scroll view: moves its content, a direct child of the viewport, inside the viewport (its own rect
// unless one is given), which also clips what is drawn and touched below it. The position is
// normalised: horizontally 0 shows the content's left edge and 1 its right edge; vertically 0 its
// bottom and 1 its top. Content no larger than the viewport sits at the top-left. Dragging scrolls it,
// clamped at the ends.
class ScrollRect final : public Component, public IDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    float horizontalNormalizedPosition() const { return _horizontalPosition; }
    float verticalNormalizedPosition() const { return _verticalPosition; }
    // Clamped to 0..1; the content moves at once.
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);

    // The viewport in use: the authored one or its own rect.
    RectTransform* viewportRect() const;
    // Lays out the content and puts it where the position says; the frame's layout does this too.
    void UpdateContent();

    void Awake() override;
    void OnDestroy() override;
    void OnDrag(const PointerEventData& e) override;

    static void DeclareFields(Fields<ScrollRect>& f);

private:
    // How far the content reaches beyond the viewport, per axis (0 when it fits); false without a
    // usable content and viewport.
    bool Overhang(RectTransform*& view, RectTransform*& moved, Vector2& overhang);

    float _horizontalPosition = 0;
    float _verticalPosition = 1;
    bool _reportedContent = false;
};

} // namespace engine
