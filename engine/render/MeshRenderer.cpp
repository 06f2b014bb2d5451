/*
 * Registers the mesh renderer and describes its fields, adding the choice of shape to what
 * Renderer declares.
 */
#include "engine/render/MeshRenderer.h"

#include <array>

#include "engine/content/Content.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::DeclareFields(Fields<MeshRenderer>& f) {
    f.Inherit<Renderer>().Field("mesh", &MeshRenderer::mesh, PrimitiveMesh::Box);
}

std::span<const std::string_view> EnumNames(PrimitiveMesh) {
    // Listed in the order of the PrimitiveMesh enumerators.
    static constexpr std::array<std::string_view, 6> names = {"Box", "Sphere", "Cylinder", "Capsule", "Cone", "Plane"};
    return names;
}

} // namespace engine
