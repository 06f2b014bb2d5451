#include "engine/ui/UiDrawList.h"

#include <algorithm>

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
constexpr Rect kEverywhere{-1e30f, -1e30f, 2e30f, 2e30f};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Live(const Component* c) { return c && !c->IsDestroyed() && c->enabled(); }
} // namespace

// What the walk carries down the tree: the object's frame in root-canvas units, and the state of the
// canvas groups and scroll viewports above it.
struct UiDrawList::Walk {
    Canvas* canvas;
    bool screenSpace;
    Vector2 screenOrigin;
    float screenScale;
    Vector2 origin;
    Vector2 scale;
    float alpha;
    bool blocks;
    Rect clip;
    const RectTransform* pendingViewport;
    ScrollRect* pendingScroll;
};

void UiDrawList::Build(std::span<Canvas* const> canvases) {
    _elements.clear();
    _viewports.clear();
    for (Canvas* canvas : canvases) {
        if (!canvas->isActiveAndEnabled() || !canvas->IsRoot()) continue;
        RectTransform* rt = RectTransform::Of(canvas->gameObject());
        if (!rt) continue;
        rt->_rect = canvas->PlaceRoot();
        const Vector3 at = canvas->transform().position();
        const bool screen = canvas->renderMode == CanvasRenderMode::ScreenSpace;
        Walk walk{canvas, screen, {at.x, at.y}, canvas->scaleFactor(), {0, 0}, {1, 1}, 1, true, kEverywhere, nullptr, nullptr};
        Visit(canvas->gameObject(), *rt, walk);
    }
}

void UiDrawList::Visit(GameObject& object, RectTransform& rt, const Walk& parent) {
    Walk walk = parent;
    const UiParts& parts = rt._parts;
    if (Live(parts.group)) {
        walk.alpha *= std::clamp(parts.group->alpha, 0.0f, 1.0f);
        walk.blocks = walk.blocks && parts.group->blocksRaycasts;
    }
    if (Live(parts.layout)) parts.layout->Apply();
    if (Live(parts.scroll)) {
        parts.scroll->UpdateContent();
        walk.pendingViewport = parts.scroll->viewportRect();
        walk.pendingScroll = parts.scroll;
    }

    const Rect& local = rt._rect;
    Rect inCanvas{walk.origin.x + local.x * walk.scale.x, walk.origin.y + local.y * walk.scale.y,
                  local.width * walk.scale.x, local.height * walk.scale.y};
    if (inCanvas.width < 0) inCanvas.x += inCanvas.width, inCanvas.width = -inCanvas.width;
    if (inCanvas.height < 0) inCanvas.y += inCanvas.height, inCanvas.height = -inCanvas.height;
    Rect onScreen{};
    if (walk.screenSpace)
        onScreen = {walk.screenOrigin.x + inCanvas.x * walk.screenScale, walk.screenOrigin.y + inCanvas.y * walk.screenScale,
                    inCanvas.width * walk.screenScale, inCanvas.height * walk.screenScale};
    if (walk.screenSpace && &rt == walk.pendingViewport) {
        walk.clip = Intersect(walk.clip, onScreen);
        if (walk.blocks) _viewports.push_back({&rt, walk.pendingScroll, onScreen, walk.clip, _elements.size()});
    }

    Image* image = Live(parts.image) ? parts.image : nullptr;
    Text* text = Live(parts.text) ? parts.text : nullptr;
    if (image || text) {
        UiElement& e = _elements.emplace_back();
        e.rect = &rt;
        e.image = image;
        e.text = text;
        e.outline = Live(parts.outline) ? parts.outline : nullptr;
        e.canvas = walk.canvas;
        e.canvasRect = inCanvas;
        e.screenRect = onScreen;
        e.clip = walk.clip;
        e.alpha = walk.alpha;
        e.touchTarget = image && image->raycastTarget && walk.blocks && walk.screenSpace;
    }

    for (Transform* child : object.transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeSelf() || go.IsDestroyed()) continue;
        RectTransform* crt = RectTransform::Of(go);
        if (!crt) continue;
        crt->Place(local);
        const Vector3 at = child->localPosition();
        const Vector3 scale = child->localScale();
        Walk down = walk;
        down.origin = {walk.origin.x + at.x * walk.scale.x, walk.origin.y + at.y * walk.scale.y};
        down.scale = {walk.scale.x * scale.x, walk.scale.y * scale.y};
        Visit(go, *crt, down);
    }
}

bool UiDrawList::Hits(const Viewport& v, Vector2 p) const {
    if (!v.screenRect.Contains(p.x, p.y) || !v.clip.Contains(p.x, p.y)) return false;
    // A handler earlier in the frame may have switched it off since the list was built.
    return v.scroll->isActiveAndEnabled() && v.rect->gameObject().activeInHierarchy();
}

GameObject* UiDrawList::HitTest(Vector2 p) const {
    // Elements and viewports merged by draw order, topmost first: a viewport lies over the elements
    // drawn before it and under those drawn inside it.
    std::size_t v = _viewports.size();
    for (std::size_t i = _elements.size(); i-- > 0;) {
        for (; v > 0 && _viewports[v - 1].over > i; --v)
            if (Hits(_viewports[v - 1], p)) return &_viewports[v - 1].rect->gameObject();
        const UiElement& e = _elements[i];
        if (!e.touchTarget || !e.screenRect.Contains(p.x, p.y) || !e.clip.Contains(p.x, p.y)) continue;
        // A handler earlier in the frame may have switched it off since the list was built.
        if (!e.image->isActiveAndEnabled() || !e.image->raycastTarget) continue;
        return &e.image->gameObject();
    }
    for (; v > 0; --v)
        if (Hits(_viewports[v - 1], p)) return &_viewports[v - 1].rect->gameObject();
    return nullptr;
}

} // namespace engine
