/*
 * Moves a camera toward a pose derived from a target's position and rotation. Awake checks the
 * damping times and registers the rig, and the camera system then calls Follow once per run.
 * Follow computes the goal, picks the transform to drive, and either jumps to the goal or covers
 * part of the gap.
 */
#include "engine/render/FollowCamera.h"

#include <cmath>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FollowCamera);

void FollowCamera::DeclareFields(Fields<FollowCamera>& f) {
    f.Field("target", &FollowCamera::target, nullptr)
        .Field("distance", &FollowCamera::distance, 4.0f)
        .Optional("shoulderOffset", &FollowCamera::shoulderOffset)
        .Field("height", &FollowCamera::height, 0.0f)
        .Field("positionDamping", &FollowCamera::positionDamping, 0.1f)
        .Field("rotationDamping", &FollowCamera::rotationDamping, 0.0f);
}

namespace {
// The share of the remaining gap covered in dt, independent of the frame rate.
float Approach(float damping, float dt) { return 1.0f - std::exp(-dt / damping); }
} // namespace

void FollowCamera::SetTarget(Transform* t) {
    target = t;
    // Assigning the target field directly does not set this, so the camera would glide to the new
    // target.
    _snap = true;
}

void FollowCamera::Awake() {
    auto check = [this](float& value, const char* name) {
        // NaN fails the first comparison and so is replaced too.
        if (value >= 0 && std::isfinite(value)) return;
        Debug::LogError("FollowCamera '" + gameObject().name() + "': " + name + " " + std::to_string(value) +
                        " is not a time of 0 or more; using 0");
        value = 0;
    };
    check(positionDamping, "positionDamping");
    check(rotationDamping, "rotationDamping");
    _system = CameraSystem::Get();
    if (_system) _system->Add(this);
}

void FollowCamera::OnDestroy() {
    if (_system) _system->Remove(this);
    _system = nullptr;
}

// Looked up on every Follow, so a change of main camera takes effect on the next one.
Transform& FollowCamera::Driven() const {
    if (gameObject().GetComponent<Camera>()) return transform();
    if (Camera* main = Camera::main()) return main->transform();
    return transform();
}

void FollowCamera::Follow(float dt) {
    Transform* t = target.Get();
    // Returning before the flag is cleared keeps the snap pending until there is a target.
    if (!t) return;
    Quaternion goalRotation = t->rotation();
    // Height is added outside the rotation, so it stays vertical when the target tilts. An
    // unrotated target at the origin with height 1, distance 4 and no shoulder offset gives (0, 1,
    // -4).
    Vector3 goalPosition = t->position() + Vector3{0, height, 0} +
                           goalRotation * (shoulderOffset + Vector3{0, 0, -distance});
    Transform& driven = Driven();
    if (_snap) {
        _snap = false;
        driven.SetPositionAndRotation(goalPosition, goalRotation);
        return;
    }
    // Zero damping must bypass Approach, which divides by it. With damping 0.1 and dt 0.1 the
    // share is 1 - exp(-1), about 0.63; two steps of 0.05 leave the same remainder.
    Vector3 p = positionDamping > 0
                    ? Vector3::LerpUnclamped(driven.position(), goalPosition, Approach(positionDamping, dt))
                    : goalPosition;
    Quaternion q = rotationDamping > 0
                       ? Quaternion::Slerp(driven.rotation(), goalRotation, Approach(rotationDamping, dt))
                       : goalRotation;
    driven.SetPositionAndRotation(p, q);
}

} // namespace engine
