/*
 * Registers the text component, corrects its font size on waking and tells the UI layout when it
 * appears, goes or is switched on or off.
 */
#include "engine/ui/Text.h"

#include <array>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The names stand in the order of the enum's values, so index 4 is MiddleCenter; a new value needs
// its name at the same index. The array is static because the returned span only points into it.
std::span<const std::string_view> EnumNames(TextAlignment) {
    static constexpr std::array<std::string_view, 9> names = {
        "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    return names;
}

void Text::DeclareFields(Fields<Text>& f) {
    f.Optional("text", &Text::text)
        .Optional("color", &Text::color)
        .Optional("fontSize", &Text::fontSize)
        .Optional("alignment", &Text::alignment);
}
ENGINE_REGISTER_COMPONENT(Text);

void Text::Awake() {
    if (fontSize <= 0) {
        Debug::LogError("Text '" + gameObject().name() + "': fontSize must be positive; using 14");
        fontSize = 14;
    }
    RectTransform::Enter(*this, &UiParts::text);
}

void Text::OnEnable() { RectTransform::MarkChanged(*this, false); }
void Text::OnDisable() { RectTransform::MarkChanged(*this, false); }
void Text::OnDestroy() { RectTransform::Leave(*this, &UiParts::text); }

} // namespace engine
