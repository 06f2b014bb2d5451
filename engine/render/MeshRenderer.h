#pragma once
#include <span>
#include <string_view>

#include "engine/content/Fields.h"
#include "engine/render/Renderer.h"

namespace engine {

// Built-in shapes centred on their object, scaled by its transform: a box of 1 x 1 x 1; a sphere of
// diameter 1; a cylinder and a capsule of diameter 1 and height 2 along y; a cone of base diameter 1
// and height 1 pointing up; a plane of 10 x 10 on x-z facing up.
enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Cone, Plane };
std::span<const std::string_view> EnumNames(PrimitiveMesh);

class MeshRenderer : public Renderer {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;

    static void DeclareFields(Fields<MeshRenderer>& f);
};

} // namespace engine
