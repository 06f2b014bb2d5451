#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class Fields;

// An outline drawn around the image or text on the same object while this component is enabled (the
// UI's effect; meshes have the Outline highlight of engine/render).
class OutlineEffect final : public Component {
public:
    Color color{0, 0, 0, 0.5f};
    // Offset of the outline copies, in canvas units.
    Vector2 distance{1, -1};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(Fields<OutlineEffect>& f);
};

} // namespace engine
