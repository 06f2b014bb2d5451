#pragma once
#include <span>
#include <string_view>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"

namespace engine {

// What a flagged object adds to the navigation mesh: ground to walk on (its up-facing surfaces no steeper
// than the surface's slope limit) or an obstacle that nothing walks on or through.
enum class NavMeshArea { Walkable, Obstacle };
std::span<const std::string_view> EnumNames(NavMeshArea);

// Flags this object's static geometry for NavMeshSurface::Build: its solid colliders (box, sphere, capsule;
// triggers are zones, not geometry), or, when it has none, its primitive mesh. Only the object itself is
// read, not its children, and only while it is active and this marker enabled.
class NavMeshSource : public Component {
public:
    NavMeshArea area = NavMeshArea::Walkable;

    static void DeclareFields(Fields<NavMeshSource>& f);
};

} // namespace engine
