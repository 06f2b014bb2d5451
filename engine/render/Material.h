#pragma once
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// How a surface looks: a colour, and optionally a texture (PNG relative to the content folder) tinted
// by it, placed by offset and scale in texture units. An authored material is shared by every renderer
// that names it; a renderer's own copy comes from `Renderer::material()`.
class Material : public Asset {
public:
    Color color = Color::white();
    std::string mainTexture;
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale = Vector2::one();

    static void DeclareFields(Fields<Material>& f);
};

} // namespace engine
