/*
 * Picks the material a renderer uses and makes its own copy only when material() is called, so
 * code that just reads should use activeMaterial().
 */
#include "engine/render/Renderer.h"

#include "engine/content/Content.h"

namespace engine {

void Renderer::DeclareFields(Fields<Renderer>& f) {
    f.Field("material", &Renderer::_sharedMaterial, nullptr);
}

void Renderer::SetSharedMaterial(const Material* material) {
    _sharedMaterial = material;
    // The old copy would otherwise still win in activeMaterial() and hide the new material.
    // References got from material() end here.
    _ownMaterial.reset();
}

Material& Renderer::material() {
    if (!_ownMaterial)
        _ownMaterial = std::make_unique<Material>(_sharedMaterial ? *_sharedMaterial : DefaultMaterial());
    return *_ownMaterial;
}

const Material& Renderer::activeMaterial() const {
    if (_ownMaterial) return *_ownMaterial;
    return _sharedMaterial ? *_sharedMaterial : DefaultMaterial();
}

const Material& Renderer::DefaultMaterial() {
    static const Material material;
    return material;
}

} // namespace engine
