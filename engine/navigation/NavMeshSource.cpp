/*
 * Registers the marker component, declares its one field, and names the NavMeshArea values in the
 * enum's own order, so each index matches its value.
 */
#include "engine/navigation/NavMeshSource.h"

#include <array>

#include "engine/content/Content.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshSource);

void NavMeshSource::DeclareFields(Fields<NavMeshSource>& f) {
    f.Field("area", &NavMeshSource::area, NavMeshArea::Walkable);
}

std::span<const std::string_view> EnumNames(NavMeshArea) {
    static constexpr std::array<std::string_view, 2> names = {"Walkable", "Obstacle"};
    return names;
}

} // namespace engine
