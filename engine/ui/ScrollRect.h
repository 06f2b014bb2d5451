#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/IWatchedUiSettings.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

template <class T>
class Fields;
class RectTransform;

// A scroll view: moves its content, a direct child of the viewport, inside the viewport (its own rect
// unless one is given), which also clips what is drawn and touched below it. The position is
// normalised: horizontally 0 shows the content's left edge and 1 its right edge; vertically 0 its
// bottom and 1 its top. Content no larger than the viewport sits at the top-left. Dragging scrolls it
// (from anywhere over the viewport, see UiDrawList), and so does the mouse wheel, clamped at the ends.
class ScrollRect final : public Component, public IDragHandler, public IScrollHandler, private IWatchedUiSettings {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    // How far one notch of the wheel moves the content, in the viewport's units.
    float scrollSensitivity = 50;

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
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

    static void DeclareFields(Fields<ScrollRect>& f);

private:
    friend class UiDrawList;

    // UpdateContent without telling the frame's layout (which calls it).
    void PlaceContent();
    void CheckSettings() override;
    // How far the content reaches beyond the viewport, per axis (0 when it fits); false without a
    // usable content and viewport.
    bool Overhang(RectTransform*& view, RectTransform*& moved, Vector2& overhang);
    // Moves the content by `by` in the viewport's units (y up), clamped at the ends.
    void MoveContent(Vector2 by, Vector2 overhang);

    float _horizontalPosition = 0;
    float _verticalPosition = 1;
    bool _reportedContent = false;
    // The settings the layout last saw.
    const RectTransform* _seenContent = nullptr;
    const RectTransform* _seenViewport = nullptr;
    bool _seenHorizontal = true;
    bool _seenVertical = true;
};

} // namespace engine
