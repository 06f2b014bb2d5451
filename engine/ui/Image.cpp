/*
 * Keeps an image's fill settings consistent and tells the layout when the image is switched on or
 * off. Awake corrects the settings before it enters the image among its object's UI parts, and
 * OnDestroy takes it out again.
 */
#include "engine/ui/Image.h"

#include <array>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// In the order of the enum, because Awake uses the enum's value as the index into the names.
std::span<const std::string_view> EnumNames(FillMethod) {
    static constexpr std::array<std::string_view, 3> names = {"Horizontal", "Vertical", "Radial360"};
    return names;
}

std::span<const std::string_view> EnumNames(FillOrigin) {
    static constexpr std::array<std::string_view, 4> names = {"Left", "Right", "Bottom", "Top"};
    return names;
}

void Image::DeclareFields(Fields<Image>& f) {
    f.Optional("sprite", &Image::sprite)
        .Optional("color", &Image::color)
        .Optional("raycastTarget", &Image::raycastTarget)
        .Optional("fillMethod", &Image::fillMethod)
        .Optional("fillOrigin", &Image::fillOrigin)
        .Optional("fillClockwise", &Image::fillClockwise)
        .Optional("fillAmount", &Image::_fillAmount);
}
ENGINE_REGISTER_COMPONENT(Image);

// Any comparison with not-a-number is false, so it falls through to 0; 1.5 gives 1 and -0.2 gives
// 0.
void Image::SetFillAmount(float amount) { _fillAmount = amount >= 0 ? (amount <= 1 ? amount : 1.0f) : 0.0f; }

void Image::Awake() {
    // DeclareFields binds _fillAmount directly, past the setter, so the clamp is applied here.
    SetFillAmount(_fillAmount);
    const bool sideways = fillOrigin == FillOrigin::Left || fillOrigin == FillOrigin::Right;
    // A radial fill matches neither case and accepts all four origins. Horizontal with Top falls
    // back to Left, Vertical with Left to Bottom.
    if ((fillMethod == FillMethod::Horizontal && !sideways) || (fillMethod == FillMethod::Vertical && sideways)) {
        FillOrigin fallback = fillMethod == FillMethod::Horizontal ? FillOrigin::Left : FillOrigin::Bottom;
        Debug::LogError("Image '" + gameObject().name() + "': fill origin " +
                        std::string(EnumNames(fillOrigin)[static_cast<int>(fillOrigin)]) + " does not fit a " +
                        std::string(EnumNames(fillMethod)[static_cast<int>(fillMethod)]) + " fill; using " +
                        std::string(EnumNames(fallback)[static_cast<int>(fallback)]));
        fillOrigin = fallback;
    }
    RectTransform::Enter(*this, &UiParts::image);
}

void Image::OnEnable() { RectTransform::MarkChanged(*this, false); }
void Image::OnDisable() { RectTransform::MarkChanged(*this, false); }
void Image::OnDestroy() { RectTransform::Leave(*this, &UiParts::image); }

} // namespace engine
