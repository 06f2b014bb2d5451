/*
 * Validates the canvas settings, computes the scale from reference units to screen pixels, and
 * places the root of a UI tree. Awake runs the checks and corrections that scaleFactor relies on,
 * and PlaceRoot uses that scale for screen-space canvases while leaving a world-space Transform
 * untouched. Enabling registers the canvas with the event system, and disabling takes it out
 * again.
 */
#include "engine/ui/Canvas.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::span<const std::string_view> EnumNames(CanvasRenderMode) {
    static constexpr std::array<std::string_view, 2> names = {"ScreenSpace", "WorldSpace"};
    return names;
}

void Canvas::DeclareFields(Fields<Canvas>& f) {
    f.Optional("renderMode", &Canvas::renderMode)
        .Optional("sortOrder", &Canvas::sortOrder)
        .Optional("referenceResolution", &Canvas::referenceResolution)
        .Optional("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}
ENGINE_REGISTER_COMPONENT(Canvas);

void Canvas::Awake() {
    const Vector2 ref = referenceResolution;
    // The comparisons are negated so that NaN fails too.
    if (!(ref.x > 0 && ref.y > 0 && std::isfinite(ref.x) && std::isfinite(ref.y))) {
        Debug::LogError("Canvas '" + gameObject().name() + "': referenceResolution must be two positive sizes; "
                        "the canvas is not scaled");
        // Keeps scaleFactor at 1, away from the logarithm of a meaningless ratio.
        _validReference = false;
    }
    // NaN also lands here and becomes 0.
    if (!(matchWidthOrHeight >= 0 && matchWidthOrHeight <= 1)) {
        Debug::LogError("Canvas '" + gameObject().name() + "': matchWidthOrHeight must lie in 0..1; using " +
                        (matchWidthOrHeight > 1 ? "1" : "0"));
        matchWidthOrHeight = matchWidthOrHeight > 1 ? 1.0f : 0.0f;
    }
    // Every UI object carries a RectTransform; the canvas root gets one when it was left out.
    if (!RectTransform::Of(gameObject())) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (EventSystem* events = EventSystem::Get()) events->Register(this);
}

void Canvas::OnDisable() {
    if (EventSystem* events = EventSystem::Find()) events->Unregister(this);
}

float Canvas::scaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace || !_validReference) return 1;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A zero-sized screen would make the logarithms infinite.
    if (!(w > 0 && h > 0)) return 1;
    // Blending logarithms treats doubling and halving alike: for a 2560x720 screen against
    // 1280x720 at 0.5 the logs are 1 and 0, giving 2^0.5, about 1.41.
    const float byWidth = std::log2(w / referenceResolution.x);
    const float byHeight = std::log2(h / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(byWidth, byHeight, matchWidthOrHeight));
}

bool Canvas::IsRoot() const {
    const Transform* parent = transform().parent();
    return !parent || !RectTransform::Of(parent->gameObject());
}

Rect Canvas::PlaceRoot() {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const RectTransform* rt = RectTransform::Of(gameObject());
        if (!rt) return {};
        const Vector2 size = rt->sizeDelta(), pivot = rt->pivot();
        // The rect is relative to the pivot: size 200x100 with pivot (0.5, 0) gives {-100, 0, 200,
        // 100}.
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    const float scale = scaleFactor();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    transform().SetPosition({w * 0.5f, h * 0.5f, 0});
    transform().SetRotation(Quaternion::identity());
    transform().SetLocalScale({scale, scale, 1});
    // A 1920x1080 screen at scale 1.5 is 1280x720 units, so the rect starts at (-640, -360).
    const float cw = w / scale, ch = h / scale;
    return {-cw * 0.5f, -ch * 0.5f, cw, ch};
}

} // namespace engine
