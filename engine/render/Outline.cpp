/*
 * Registers the outline component and describes its colour, width and mode fields.
 */
#include "engine/render/Outline.h"

#include <array>

#include "engine/content/Content.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Outline);

void Outline::DeclareFields(Fields<Outline>& f) {
    f.Optional("color", &Outline::color)
        .Field("width", &Outline::width, 2.0f)
        .Field("mode", &Outline::mode, OutlineMode::All);
}

std::span<const std::string_view> EnumNames(OutlineMode) {
    // Listed in the order of the OutlineMode enumerators, so a new mode needs its name at the same
    // place.
    static constexpr std::array<std::string_view, 3> names = {"All", "VisibleOnly", "HiddenOnly"};
    return names;
}

} // namespace engine
