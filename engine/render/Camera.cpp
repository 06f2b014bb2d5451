/*
 * Maps screen pixels to world rays and world points back to pixels for a perspective camera. Both
 * directions use the same vertical half-angle and screen aspect, so a change to one must be
 * matched in the other. Awake repairs unusable lens values and then registers with the camera
 * system, from which main() answers; OnDestroy takes the camera out again.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/CameraSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

void Camera::DeclareFields(Fields<Camera>& f) {
    f.Field("fieldOfView", &Camera::fieldOfView, 60.0f)
        .Field("nearClipPlane", &Camera::nearClipPlane, 0.3f)
        .Field("farClipPlane", &Camera::farClipPlane, 1000.0f)
        .Optional("backgroundColor", &Camera::backgroundColor)
        .Field("isMain", &Camera::isMain, true);
}

namespace {
// Points this close to the camera plane would divide by zero.
constexpr float kMinDepth = 1e-6f;
} // namespace

Camera* Camera::main() {
    CameraSystem* system = CameraSystem::Find();
    return system ? system->Main() : nullptr;
}

void Camera::Awake() {
    // A broken lens would make every ray and projection meaningless; fall back to the defaults.
    const std::string who = "Camera '" + gameObject().name() + "'";
    // Written as a negated range so that NaN, which fails every comparison, is also replaced.
    if (!(fieldOfView > 0 && fieldOfView < 180)) {
        Debug::LogError(who + ": field of view " + std::to_string(fieldOfView) +
                        " is outside 0..180 degrees; using 60");
        fieldOfView = 60;
    }
    if (!(nearClipPlane > 0 && farClipPlane > nearClipPlane && std::isfinite(farClipPlane))) {
        Debug::LogError(who + ": clip planes " + std::to_string(nearClipPlane) + ".." +
                        std::to_string(farClipPlane) + " are not 0 < near < far; using 0.3..1000");
        // Both planes are replaced even if only one is bad, because a default paired with the
        // remaining value could still be out of order.
        nearClipPlane = 0.3f;
        farClipPlane = 1000;
    }
    _system = CameraSystem::Get();
    if (_system) _system->Add(this);
}

void Camera::OnDestroy() {
    // The system holds a plain pointer, which would dangle if the camera were not removed here.
    if (_system) _system->Remove(this);
    _system = nullptr;
}

float Camera::aspect() {
    int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::position() const { return transform().position(); }

Vector3 Camera::forward() const { return transform().forward(); }

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    // Maps pixels to -1..1: at a width of 1280, x = 0 gives -1, 640 gives 0 and 1280 gives 1.
    float ndcX = w > 0 ? 2.0f * screen.x / w - 1.0f : 0.0f;
    float ndcY = h > 0 ? 2.0f * screen.y / h - 1.0f : 0.0f;
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The point on the plane one unit in front of the camera, in the camera's frame.
    Vector3 local{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f};
    Quaternion rotation = transform().rotation();
    Ray ray;
    // The local point has z = 1, so scaling it by the near distance puts the origin exactly on the
    // near plane. This needs the vector before it is normalised.
    ray.origin = position() + rotation * (local * nearClipPlane);
    ray.direction = (rotation * local).Normalized();
    return ray;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    // The inverse rotation brings the point into the camera's frame, where z is the depth.
    Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - position());
    float depth = local.z;
    // Only the divisor is kept away from zero, with its sign; the returned z is the real depth. A
    // point behind the camera divides by a negative number and comes out mirrored, so check z
    // before using x and y.
    float safe = std::fabs(depth) < kMinDepth ? (depth < 0 ? -kMinDepth : kMinDepth) : depth;
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float ndcX = local.x / (safe * tanHalf * aspect());
    float ndcY = local.y / (safe * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::height()), depth};
}

} // namespace engine
