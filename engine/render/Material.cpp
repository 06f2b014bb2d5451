/*
 * Registers the material asset and ties each of its content keys to the member that holds the
 * value.
 */
#include "engine/render/Material.h"

#include "engine/content/Content.h"

namespace engine {

ENGINE_REGISTER_ASSET(Material);

void Material::DeclareFields(Fields<Material>& f) {
    f.Optional("color", &Material::color)
        .Optional("mainTexture", &Material::mainTexture)
        .Optional("mainTextureOffset", &Material::mainTextureOffset)
        .Optional("mainTextureScale", &Material::mainTextureScale);
}

} // namespace engine
