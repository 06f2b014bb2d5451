#pragma once
#include <array>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"
#include "engine/ui/IWatchedUiSettings.h"

namespace engine {

template <class T>
class Fields;
class RectTransform;

// Space kept free inside a layout group's rect, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void DeclareFields(Fields<Padding>& f);
};

// Places the children of its object one after another by sibling order, starting at the top-left
// corner inside the padding; inactive children and children without a RectTransform are skipped.
// It takes over their anchors (collapsed to the top-left corner) and positions. With fitContent its
// own rect grows or shrinks along the layout to enclose them (pivot it at the top to keep the top
// still), which a scroll view's content needs.
class LayoutGroup : public Component, private IWatchedUiSettings {
public:
    Padding padding;
    bool fitContent = false;

    // Lays the children out now; the frame's layout does this for active groups whose children or
    // settings changed.
    void Apply();

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    // Its settings as numbers, bit for bit, to see one change: the base's, then the subclass's own.
    using Settings = std::array<float, 10>;
    virtual Settings CurrentSettings() const;
    struct Extent {
        float width = 0, height = 0;
        bool fitWidth = false, fitHeight = false;
    };
    // Places the children in `own` (the group's rect, its units) and says how big they need it to be.
    virtual Extent Arrange(const Rect& own) = 0;
    // Puts a child's top-left corner at `topLeft` (measured from the group's top-left, y down) with `size`.
    static void PlaceChild(RectTransform& child, const Rect& own, Vector2 topLeft, Vector2 size);
    static Vector2 CurrentSize(RectTransform& child, const Rect& own);
    // The children that take part, by sibling order (a reused buffer, valid until the next call).
    const std::vector<RectTransform*>& Children();

public:
    static void DeclareFields(Fields<LayoutGroup>& f);

private:
    friend class UiDrawList;
    friend class ScrollRect;

    // Lays the children out (Apply without telling the frame's layout); true when it resized its own rect
    // to fit them.
    bool LayOut();
    void CheckSettings() override;

    std::vector<RectTransform*> _children;
    Settings _seen{};
};

// Children side by side, left to right, each keeping its size.
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    float spacing = 0;
    static void DeclareFields(Fields<HorizontalLayoutGroup>& f);

protected:
    Extent Arrange(const Rect& own) override;
    Settings CurrentSettings() const override;
};

// Children one under another, top to bottom, each keeping its size.
class VerticalLayoutGroup final : public LayoutGroup {
public:
    float spacing = 0;
    static void DeclareFields(Fields<VerticalLayoutGroup>& f);

protected:
    Extent Arrange(const Rect& own) override;
    Settings CurrentSettings() const override;
};

// Children in cells of cellSize, left to right, then row by row downwards.
class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    // Columns; 0 fits as many as the width allows (at least one).
    int constraintCount = 0;
    static void DeclareFields(Fields<GridLayoutGroup>& f);

protected:
    Extent Arrange(const Rect& own) override;
    Settings CurrentSettings() const override;
};

} // namespace engine
