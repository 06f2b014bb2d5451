#pragma once
#include "engine/content/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class CameraSystem;

// A third-person rig: after every LateUpdate it places a camera behind its target, looking the way the
// target looks. The camera it moves is the one on its own object, else the main camera (a rig with
// neither moves its own object).
//
// Goal pose: rotation = the target's; position = target + (0, height, 0) + rotation * (shoulderOffset
// + (0, 0, -distance)). The camera closes the gap exponentially: damping is the time in seconds of
// scaled time to cover about 63% of it; 0 snaps. It snaps on the first frame after a target is set.
class FollowCamera : public Component {
public:
    Ref<Transform> target;
    float distance = 4;
    // In the target's frame: x right, y up, z forward.
    Vector3 shoulderOffset;
    // World-up lift of the pivot above the target.
    float height = 0;
    float positionDamping = 0.1f;
    float rotationDamping = 0;

    void SetTarget(Transform* t);

    void Awake() override;
    void OnDestroy() override;

    static void DeclareFields(Fields<FollowCamera>& f);

private:
    friend class CameraSystem;
    void Follow(float dt);
    Transform& Driven() const;

    CameraSystem* _system = nullptr;
    bool _snap = true;
};

} // namespace engine
