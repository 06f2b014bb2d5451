#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
} // namespace engine

namespace game {

// Turns a transform about an axis of its own.
class Spin : public engine::Component {
public:
    void Update() override;

    template <class F>
    static void DeclareFields(F& f) {
        f.Field("target", &Spin::target).Optional("rotationSpeed", &Spin::rotationSpeed).Optional("axis", &Spin::axis);
    }

private:
    engine::Ref<engine::Transform> target;
    float rotationSpeed = 10;
    engine::Vector3 axis{1, 0, 0};
};

} // namespace game
