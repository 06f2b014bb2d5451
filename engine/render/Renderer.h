#pragma once
#include <memory>

#include "engine/content/Fields.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

// What draws a surface with a material. The authored material is shared; `material()` gives this
// renderer a copy of its own on first use, so changing it changes nothing else.
class Renderer : public Component {
public:
    const Material* sharedMaterial() const { return _sharedMaterial; }
    // Replaces the shared material and drops this renderer's own copy.
    void SetSharedMaterial(const Material* material);
    // This renderer's own material, copied from the shared one (or the default) the first time.
    Material& material();
    bool hasOwnMaterial() const { return _ownMaterial != nullptr; }
    // What is drawn: the own copy, else the shared material, else the default (plain white).
    const Material& activeMaterial() const;

    static const Material& DefaultMaterial();

    static void DeclareFields(Fields<Renderer>& f);

private:
    const Material* _sharedMaterial = nullptr;
    std::unique_ptr<Material> _ownMaterial;
};

} // namespace engine
