/*
 * Keeps one flat list of drawn elements in step with the canvas trees, and finds the object under
 * a point from the same trees. Build matches its roots with the spans of the last build, then lays
 * each tree out whole, walks down to its marked objects, or leaves it alone. Visit collects a
 * subtree's elements in _scratch and Splice puts them over the old ones in _order. Elements are
 * located only by adding up counts and offsets, so these must agree with _order after every step.
 * HitTest reads the bounds that the layout left in the nodes.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/SameBits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OutlineEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Finite on purpose: with infinities, x + width would be NaN in Intersect.
constexpr Rect kEverywhere{-1e30f, -1e30f, 2e30f, 2e30f};

// Rects that do not meet give size 0: spans 0..10 and 20..30 give x 20 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Looks only at the component's own switch; Build and Visit already pass over inactive canvases
// and objects.
bool Live(const Component* c) { return c && !c->IsDestroyed() && c->enabled(); }

// The math's own, and a rect's and a frame's made of them.
using engine::SameBits;
bool SameBits(const Rect& a, const Rect& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.width, b.width) && SameBits(a.height, b.height);
}
// Has to cover every field Visit hands down: one left out would let children be kept with an
// outdated value.
bool SameBits(const UiFrame& a, const UiFrame& b) {
    return a.canvas == b.canvas && a.screenSpace == b.screenSpace && SameBits(a.screenOrigin, b.screenOrigin) &&
           SameBits(a.screenScale, b.screenScale) && SameBits(a.origin, b.origin) && SameBits(a.scale, b.scale) &&
           SameBits(a.alpha, b.alpha) && a.blocks == b.blocks && SameBits(a.clip, b.clip) &&
           a.pendingViewport == b.pendingViewport && a.pendingScroll == b.pendingScroll;
}
} // namespace

void HitBounds::Add(const Rect& r) {
    // A rect with a part that is not a number contains no point.
    if (std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.width) || std::isnan(r.height)) return;
    // Sizes may be negative, so both ends go into the minimum and the maximum: x 10 with width -4
    // covers 6..10.
    const float xa = r.x, xb = r.x + r.width, ya = r.y, yb = r.y + r.height;
    x0 = std::min({x0, xa, xb});
    x1 = std::max({x1, xa, xb});
    y0 = std::min({y0, ya, yb});
    y1 = std::max({y1, ya, yb});
}

void HitBounds::Add(const HitBounds& b) {
    x0 = std::min(x0, b.x0);
    y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1);
    y1 = std::max(y1, b.y1);
}

// A touchable element has an image, so the pointer needs no check. The raycastTarget flag is read
// at the time of the touch and works without a new build.
bool UiElement::touchTarget() const { return touchable && image->raycastTarget; }

// The span stays with its count, because its elements are still in _order and later spans are
// found by adding counts. A null canvas matches no root, so the next Build drops it.
void UiDrawList::Forget(const Canvas* canvas) {
    for (Span& s : _spans)
        if (s.canvas == canvas) s.canvas = nullptr;
}

bool UiDrawList::SameRoots() const {
    if (_roots.size() != _spans.size()) return false;
    for (std::size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i].canvas != _spans[i].canvas || _roots[i].rect != _spans[i].root) return false;
    return true;
}

// With spans A (3 elements) and B (2) and roots B, A, it copies elements 3..4 and then 0..2. Spans
// without a root are left behind; new roots get a fresh span with count 0.
void UiDrawList::Reassemble() {
    _spare.clear();
    _nextSpans.clear();
    for (const Root& root : _roots) {
        std::size_t start = 0;
        const Span* kept = nullptr;
        for (const Span& s : _spans) {
            if (s.canvas == root.canvas && s.root == root.rect) {
                kept = &s;
                break;
            }
            start += s.count;
        }
        if (kept) {
            _spare.insert(_spare.end(), _order.begin() + static_cast<std::ptrdiff_t>(start),
                          _order.begin() + static_cast<std::ptrdiff_t>(start + kept->count));
            _nextSpans.push_back(*kept);
        } else {
            _nextSpans.push_back({root.canvas, root.rect});
        }
    }
    _order.swap(_spare);
    _spans.swap(_nextSpans);
}

void UiDrawList::Build(std::span<Canvas* const> canvases) {
    _laidOut = 0;
    _roots.clear();
    for (Canvas* canvas : canvases) {
        if (!canvas->isActiveAndEnabled() || !canvas->IsRoot()) continue;
        if (RectTransform* rt = RectTransform::Of(canvas->gameObject())) _roots.push_back({canvas, rt});
    }
    if (!SameRoots()) Reassemble();

    std::size_t index = 0;
    for (Span& s : _spans) {
        Canvas& canvas = *s.canvas;
        RectTransform& rt = *s.root;
        const Rect rect = canvas.PlaceRoot();
        const bool screenSpace = canvas.renderMode == CanvasRenderMode::ScreenSpace;
        // Only a screen-space canvas's place is in its elements (a world label moving along is not a change).
        const Vector3 at = screenSpace ? canvas.transform().position() : Vector3::zero();
        const RootFrame frame{rect, {at.x, at.y}, canvas.scaleFactor(), screenSpace};
        if (!SameBits(frame.rect, s.frame.rect) || !SameBits(frame.at, s.frame.at) || !SameBits(frame.scale, s.frame.scale) ||
            frame.screenSpace != s.frame.screenSpace) {
            s.frame = frame;
            rt._node.dirty = true;
        }
        const bool fromScratch = _everything || s.fresh;
        // Nothing in the list may be reused here, so the root is visited with kNowhere.
        if (fromScratch) rt._node.dirty = true;
        if (rt._node.dirty) {
            // A root has no parent that would place it, so its rect is set here.
            rt._rect = rect;
            const UiFrame walk{&canvas, frame.screenSpace, frame.at, frame.scale, {0, 0}, {1, 1}, 1, true, kEverywhere,
                               nullptr, nullptr};
            _scratch.clear();
            Visit(rt, walk, fromScratch ? kNowhere : index, 0);
            // Takes the old count, so it must run before s.count is updated below.
            Splice(index, s.count);
            s.fresh = false;
        } else if (rt._node.dirtyBelow) {
            Update(rt, index);
        }
        s.count = rt._node.count;
        index += s.count;
    }
    _everything = false;
}

// With origin 100 and scale 2, a child at 10 with scale 0.5 gets origin 120 and scale 1.
UiFrame UiDrawList::Down(const UiFrame& walk, const Transform& child) {
    const Vector3 at = child.localPosition();
    const Vector3 scale = child.localScale();
    UiFrame down = walk;
    down.origin = {walk.origin.x + at.x * walk.scale.x, walk.origin.y + at.y * walk.scale.y};
    down.scale = {walk.scale.x * scale.x, walk.scale.y * scale.y};
    return down;
}

void UiDrawList::Visit(RectTransform& rt, UiFrame walk, std::size_t oldAt, std::size_t depth) {
    UiNode& n = rt._node;
    // Cleared before the work, so that a mark made during this visit, as by the layout below,
    // lasts until the next build.
    n.dirty = n.dirtyBelow = n.moved = false;
    ++_laidOut;
    const UiParts& parts = rt._parts;
    if (Live(parts.group)) {
        // The frame is passed by value, so this reaches only this object and those below it.
        // Groups multiply: 0.5 inside 0.5 gives 0.25.
        walk.alpha *= std::clamp(parts.group->alpha, 0.0f, 1.0f);
        walk.blocks = walk.blocks && parts.group->blocksRaycasts;
    }
    // A layout fitting its own rect to its children moves its siblings too: whoever places it lays out
    // again at the next build.
    if (Live(parts.layout) && parts.layout->LayOut() && rt.Placer()) rt.MarkChanged(true);
    if (Live(parts.scroll)) {
        // Before the children are visited, since their frames are made from their positions and
        // this moves the content.
        parts.scroll->PlaceContent();
        walk.pendingViewport = parts.scroll->viewportRect();
        walk.pendingScroll = parts.scroll;
    }

    const Rect& local = rt._rect;
    Rect inCanvas{walk.origin.x + local.x * walk.scale.x, walk.origin.y + local.y * walk.scale.y,
                  local.width * walk.scale.x, local.height * walk.scale.y};
    // A negative scale gives a negative size; the corner moves so that the same area has a
    // positive one: x 10, width -4 becomes x 6, width 4.
    if (inCanvas.width < 0) inCanvas.x += inCanvas.width, inCanvas.width = -inCanvas.width;
    if (inCanvas.height < 0) inCanvas.y += inCanvas.height, inCanvas.height = -inCanvas.height;
    Rect onScreen{};
    if (walk.screenSpace)
        onScreen = {walk.screenOrigin.x + inCanvas.x * walk.screenScale, walk.screenOrigin.y + inCanvas.y * walk.screenScale,
                    inCanvas.width * walk.screenScale, inCanvas.height * walk.screenScale};
    n.bounds = HitBounds{};
    n.viewport = false;
    // The viewport may be this object or one further down, so the scroll view travels in the frame
    // until its viewport is reached. The clip is narrowed before the element is filled in and thus
    // applies to the viewport's own image too.
    if (walk.screenSpace && &rt == walk.pendingViewport) {
        walk.clip = Intersect(walk.clip, onScreen);
        if (walk.blocks) {
            n.viewport = true;
            n.viewportRect = onScreen;
            n.viewportClip = walk.clip;
            n.viewportScroll = walk.pendingScroll;
            n.bounds.Add(onScreen);
        }
    }

    Image* image = Live(parts.image) ? parts.image : nullptr;
    Text* text = Live(parts.text) ? parts.text : nullptr;
    n.drawn = image || text;
    if (n.drawn) {
        UiElement& e = n.element;
        e.rect = &rt;
        e.image = image;
        e.text = text;
        e.outline = Live(parts.outline) ? parts.outline : nullptr;
        e.canvas = walk.canvas;
        e.canvasRect = inCanvas;
        e.screenRect = onScreen;
        e.clip = walk.clip;
        e.alpha = walk.alpha;
        // Canvas units per local unit: 100 wide on the canvas from 50 locally gives 2. A width
        // near zero cannot be divided by, so the height stands in, then 1.
        e.unitScale = std::fabs(local.width) > 1e-6f    ? inCanvas.width / std::fabs(local.width)
                      : std::fabs(local.height) > 1e-6f ? inCanvas.height / std::fabs(local.height)
                                                        : 1.0f;
        e.touchable = image && walk.blocks && walk.screenSpace;
        // Counted even while raycastTarget is off, so that the image can be found if it is
        // switched on before the next build.
        if (e.touchable) n.bounds.Add(onScreen);
        _scratch.push_back(&e);
    }

    // Children keep what they had when nothing of theirs changed and their frame is the one they had.
    const bool keepKids = oldAt != kNowhere && SameBits(n.frame, walk);
    n.frame = walk;
    if (_oldKids.size() <= depth) _oldKids.resize(depth + 1);
    std::vector<UiNode::Kid>& old = _oldKids[depth];
    old.assign(n.kids.begin(), n.kids.end());
    n.kids.clear();
    n.count = n.drawn ? 1 : 0;
    for (Transform* child : rt.transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeSelf() || go.IsDestroyed()) continue;
        RectTransform* crt = RectTransform::Of(go);
        if (!crt) continue;
        UiNode& k = crt->_node;
        crt->Place(local);
        // The slot is the child's index at the last visit, so a reordered child is still found.
        // Comparing the rect rejects a slot left over from another parent.
        const UiNode::Kid* before =
            oldAt != kNowhere && k.slot < old.size() && old[k.slot].rect == crt ? &old[k.slot] : nullptr;
        if (keepKids && before && !k.dirty && !k.dirtyBelow && !k.moved) {
            // _order still holds the previous elements, as Splice runs only after the whole visit.
            const auto from = _order.begin() + static_cast<std::ptrdiff_t>(oldAt + before->offset);
            _scratch.insert(_scratch.end(), from, from + before->count);
        } else {
            Visit(*crt, Down(walk, *child), before ? oldAt + before->offset : kNowhere, depth + 1);
        }
        k.slot = static_cast<std::uint32_t>(n.kids.size());
        // The offset is the count so far: a drawn object with children of 3 and 2 elements gives
        // them offsets 1 and 4, and its own count is 6.
        n.kids.push_back({crt, k.bounds, k.count, n.count});
        n.count += k.count;
        n.bounds.Add(k.bounds);
    }
}

void UiDrawList::Update(RectTransform& rt, std::size_t at) {
    UiNode& n = rt._node;
    n.dirtyBelow = false;
    std::uint32_t offset = n.drawn ? 1 : 0;
    for (UiNode::Kid& kid : n.kids) {
        UiNode& k = kid.rect->_node;
        // Needs the child's old count to know how many elements to replace, so kid.count is
        // updated only afterwards. If a first child at offset 1 grows from 3 to 5 elements, the
        // next is found at offset 6, where the splice has moved it.
        if (k.dirty) Replace(*kid.rect, rt, at + offset, kid.count);
        else if (k.dirtyBelow) Update(*kid.rect, at + offset);
        kid.count = k.count;
        kid.offset = offset;
        kid.bounds = k.bounds;
        // Kept as they grow: they shrink back when this object is laid out again.
        n.bounds.Add(k.bounds);
        offset += k.count;
    }
    n.count = offset;
}

// Starts from the parent's stored frame, which already includes the parent's own group and clip.
// Using _scratch and depth 0 again is possible because Update never runs inside a Visit.
void UiDrawList::Replace(RectTransform& rt, const RectTransform& parent, std::size_t at, std::size_t count) {
    _scratch.clear();
    rt.Place(parent._rect);
    Visit(rt, Down(parent._node.frame, rt.transform()), at, 0);
    Splice(at, count);
}

// Overwrites what both have and moves the rest of the list only when the number differs: 5 new for
// 3 old overwrites 3 and inserts 2, 2 new for 3 old erases 1.
void UiDrawList::Splice(std::size_t at, std::size_t count) {
    const std::size_t made = _scratch.size(), same = std::min(made, count);
    const auto to = _order.begin() + static_cast<std::ptrdiff_t>(at);
    std::copy(_scratch.begin(), _scratch.begin() + static_cast<std::ptrdiff_t>(same), to);
    if (made > count)
        _order.insert(to + static_cast<std::ptrdiff_t>(count), _scratch.begin() + static_cast<std::ptrdiff_t>(count),
                      _scratch.end());
    else if (made < count)
        _order.erase(to + static_cast<std::ptrdiff_t>(made), to + static_cast<std::ptrdiff_t>(count));
}

// Topmost first: later canvases, then later children, then the object's own image, then the viewport it is
// (which lies under everything drawn inside it).
GameObject* UiDrawList::Hit(const RectTransform& rt, Vector2 p) {
    const UiNode& n = rt._node;
    // Bounds cover a whole subtree and ignore clipping, so they only rule branches out; the exact
    // tests follow at each object.
    for (std::size_t i = n.kids.size(); i-- > 0;)
        if (n.kids[i].bounds.Contains(p))
            if (GameObject* hit = Hit(*n.kids[i].rect, p)) return hit;
    if (n.drawn) {
        const UiElement& e = n.element;
        // A handler earlier in the frame may have switched it off since the list was built.
        if (e.touchTarget() && e.screenRect.Contains(p.x, p.y) && e.clip.Contains(p.x, p.y) &&
            e.image->isActiveAndEnabled())
            return &e.image->gameObject();
    }
    if (n.viewport && n.viewportRect.Contains(p.x, p.y) && n.viewportClip.Contains(p.x, p.y) &&
        n.viewportScroll->isActiveAndEnabled() && rt.gameObject().activeInHierarchy())
        return &rt.gameObject();
    return nullptr;
}

GameObject* UiDrawList::HitTest(Vector2 p) const {
    for (std::size_t i = _spans.size(); i-- > 0;) {
        const Span& s = _spans[i];
        // The canvas is tested first, so the root of a forgotten canvas is not followed.
        // World-space canvases have no screen rects and are passed over.
        if (!s.canvas || !s.frame.screenSpace || !s.root->_node.bounds.Contains(p)) continue;
        if (GameObject* hit = Hit(*s.root, p)) return hit;
    }
    return nullptr;
}

} // namespace engine
