/*
 * Registers the world text component and describes its text, colour, size and alignment fields.
 */
#include "engine/render/WorldText.h"

#include <array>

#include "engine/content/Content.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(WorldText);

void WorldText::DeclareFields(Fields<WorldText>& f) {
    f.Optional("text", &WorldText::text)
        .Optional("color", &WorldText::color)
        .Field("size", &WorldText::size, 1.0f)
        .Field("alignment", &WorldText::alignment, WorldTextAlignment::Center);
}

std::span<const std::string_view> EnumNames(WorldTextAlignment) {
    // Listed in the order of the WorldTextAlignment enumerators, so a new alignment needs its name
    // at the same place.
    static constexpr std::array<std::string_view, 3> names = {"Left", "Center", "Right"};
    return names;
}

} // namespace engine
