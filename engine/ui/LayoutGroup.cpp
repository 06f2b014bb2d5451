/*
 * Places a group's children in a row, a column or a grid, and can resize the group to enclose
 * them. LayOut reads the group's rect, lets the subclass's Arrange place the children, and uses
 * the extent it returns when fitContent is on. The settings are plain public fields without
 * setters, so CheckSettings finds changes by comparing them with the snapshot in _seen and marks
 * the object for the next layout.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Padding::DeclareFields(Fields<Padding>& f) {
    f.Optional("left", &Padding::left)
        .Optional("right", &Padding::right)
        .Optional("top", &Padding::top)
        .Optional("bottom", &Padding::bottom);
}

void LayoutGroup::DeclareFields(Fields<LayoutGroup>& f) {
    f.Optional("padding", &LayoutGroup::padding).Optional("fitContent", &LayoutGroup::fitContent);
}

void HorizontalLayoutGroup::DeclareFields(Fields<HorizontalLayoutGroup>& f) {
    f.Inherit<LayoutGroup>().Optional("spacing", &HorizontalLayoutGroup::spacing);
}
ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup);

void VerticalLayoutGroup::DeclareFields(Fields<VerticalLayoutGroup>& f) {
    f.Inherit<LayoutGroup>().Optional("spacing", &VerticalLayoutGroup::spacing);
}
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);

void GridLayoutGroup::DeclareFields(Fields<GridLayoutGroup>& f) {
    f.Inherit<LayoutGroup>()
        .Optional("cellSize", &GridLayoutGroup::cellSize)
        .Optional("spacing", &GridLayoutGroup::spacing)
        .Optional("constraintCount", &GridLayoutGroup::constraintCount);
}
ENGINE_REGISTER_COMPONENT(GridLayoutGroup);

void LayoutGroup::Awake() {
    _seen = CurrentSettings();
    RectTransform::Enter(*this, &UiParts::layout);
    if (EventSystem* events = EventSystem::Get()) events->Watch(this);
}

// Switched on or off, it takes over its children's places or leaves them, and its own size.
void LayoutGroup::OnEnable() { RectTransform::MarkChanged(*this, true); }
void LayoutGroup::OnDisable() { RectTransform::MarkChanged(*this, true); }

void LayoutGroup::OnDestroy() {
    RectTransform::Leave(*this, &UiParts::layout);
    if (EventSystem* events = EventSystem::Find()) events->Unwatch(this);
}

LayoutGroup::Settings LayoutGroup::CurrentSettings() const {
    // Fills slots 0 to 4; subclasses write from slot 5 on. Slots nobody writes stay zero and so
    // never count as a change.
    return {padding.left, padding.right, padding.top, padding.bottom, fitContent ? 1.0f : 0.0f};
}

LayoutGroup::Settings HorizontalLayoutGroup::CurrentSettings() const {
    Settings s = LayoutGroup::CurrentSettings();
    s[5] = spacing;
    return s;
}

LayoutGroup::Settings VerticalLayoutGroup::CurrentSettings() const {
    Settings s = LayoutGroup::CurrentSettings();
    s[5] = spacing;
    return s;
}

LayoutGroup::Settings GridLayoutGroup::CurrentSettings() const {
    Settings s = LayoutGroup::CurrentSettings();
    s[5] = cellSize.x;
    s[6] = cellSize.y;
    s[7] = spacing.x;
    s[8] = spacing.y;
    // Keeps the int's bits instead of converting its value, so two different counts always differ
    // here; as converted floats, 16777216 and 16777217 would look the same.
    s[9] = std::bit_cast<float>(constraintCount);
    return s;
}

void LayoutGroup::CheckSettings() {
    const Settings now = CurrentSettings();
    // Comparing bits means a setting that stays the same NaN does not mark the group at every
    // check, as a float comparison would.
    if (std::memcmp(now.data(), _seen.data(), sizeof(Settings)) == 0) return;
    _seen = now;
    RectTransform::MarkChanged(*this, true);
}

const std::vector<RectTransform*>& LayoutGroup::Children() {
    _children.clear();
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeSelf() || go.IsDestroyed()) continue;
        if (auto* rt = RectTransform::Of(go)) _children.push_back(rt);
    }
    return _children;
}

// Stretched anchors count until PlaceChild collapses them; it stores the size found here as
// sizeDelta, so later passes give the same size back.
Vector2 LayoutGroup::CurrentSize(RectTransform& child, const Rect& own) { return child.SizeIn(own); }

void LayoutGroup::PlaceChild(RectTransform& child, const Rect& own, Vector2 topLeft, Vector2 size) {
    const Vector2 pivot = child.pivot();
    // Turns a y-down corner into a y-up pivot position. With own {-100, -50, 200, 100}, topLeft
    // {10, 20}, size {40, 20} and a centred pivot, x is -100 + 10 + 20 = -70 and y is -50 + 100 -
    // 20 - 10 = 20.
    const Vector2 at{own.x + topLeft.x + pivot.x * size.x, own.y + own.height - topLeft.y - (1 - pivot.y) * size.y};
    child.Arrange({0, 1}, size, at, own);
}

void LayoutGroup::Apply() {
    LayOut();
    RectTransform::MarkChanged(*this, true);
}

bool LayoutGroup::LayOut() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return false;
    Rect own = rt->rect();
    const Extent need = Arrange(own);
    if (!fitContent) return false;
    Vector2 size = rt->sizeDelta();
    bool changed = false;
    // Adds the difference instead of storing the needed width, because sizeDelta is only part of
    // the width when the anchors stretch. If the parent gives 300 and sizeDelta is 20, a need of
    // 350 adds 30: sizeDelta becomes 50 and the width 350.
    if (need.fitWidth && need.width != own.width) size.x += need.width - own.width, changed = true;
    if (need.fitHeight && need.height != own.height) size.y += need.height - own.height, changed = true;
    if (!changed) return false;
    rt->Resize(size);
    // The corner the children hang from may have moved with the size.
    Arrange(rt->rect());
    return true;
}

LayoutGroup::Extent HorizontalLayoutGroup::Arrange(const Rect& own) {
    float x = padding.left, tallest = 0;
    const auto& children = Children();
    for (RectTransform* child : children) {
        const Vector2 size = CurrentSize(*child, own);
        PlaceChild(*child, own, {x, padding.top}, size);
        x += size.x + spacing;
        tallest = std::max(tallest, size.y);
    }
    // Takes back the gap added after the last child. With left padding 10, spacing 5 and two
    // children 50 wide, x goes 10, 65, 120 and ends at 115; an empty group keeps just its padding.
    if (!children.empty()) x -= spacing;
    return {x + padding.right, padding.top + tallest + padding.bottom, true, false};
}

LayoutGroup::Extent VerticalLayoutGroup::Arrange(const Rect& own) {
    float y = padding.top, widest = 0;
    const auto& children = Children();
    for (RectTransform* child : children) {
        const Vector2 size = CurrentSize(*child, own);
        PlaceChild(*child, own, {padding.left, y}, size);
        y += size.y + spacing;
        widest = std::max(widest, size.x);
    }
    if (!children.empty()) y -= spacing;
    // Only the height may be fitted; the width is reported but LayOut leaves it alone.
    return {padding.left + widest + padding.right, y + padding.bottom, false, true};
}

LayoutGroup::Extent GridLayoutGroup::Arrange(const Rect& own) {
    const auto& children = Children();
    const int count = static_cast<int>(children.size());
    int columns = constraintCount;
    if (columns <= 0) {
        // As many as fit the width; computed in floats and clamped before converting.
        const float step = cellSize.x + spacing.x;
        // The last column needs no gap after it, hence the extra spacing.x. With cells of 100,
        // spacing 10 and 320 free, (320 + 10) / 110 gives 3 columns, where 320 / 110 would give 2.
        float fit = step > 0 ? std::floor((own.width - padding.left - padding.right + spacing.x) / step) : 1.0f;
        if (!(fit >= 1.0f)) fit = 1.0f; // NaN too
        // The child count as upper bound keeps a huge or infinite fit within int range, and the
        // lower bound of 1 keeps the divisions below valid.
        columns = static_cast<int>(std::clamp(fit, 1.0f, static_cast<float>(std::max(count, 1))));
    }
    for (int i = 0; i < count; ++i) {
        const int column = i % columns, row = i / columns;
        const Vector2 topLeft{padding.left + column * (cellSize.x + spacing.x), padding.top + row * (cellSize.y + spacing.y)};
        PlaceChild(*children[static_cast<std::size_t>(i)], own, topLeft, cellSize);
    }
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = count > 0 ? (count + columns - 1) / columns : 0;
    // Columns left empty take no width: 2 children with a constraintCount of 5 need the width of 2
    // cells.
    const int usedColumns = std::min(columns, count);
    const float width = padding.left + usedColumns * cellSize.x + std::max(usedColumns - 1, 0) * spacing.x + padding.right;
    const float height = padding.top + rows * cellSize.y + std::max(rows - 1, 0) * spacing.y + padding.bottom;
    // The width is fitted only for a fixed column count; otherwise the columns were derived from
    // the width, and fitting it would change its own input.
    return {width, height, constraintCount > 0, true};
}

} // namespace engine
