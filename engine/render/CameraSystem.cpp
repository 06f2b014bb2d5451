/*
 * Keeps unowned pointers to cameras and rigs, which add themselves on waking and remove themselves
 * on destruction, and runs the active rigs in that order.
 */
#include "engine/render/CameraSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"

namespace engine {

void CameraSystem::Remove(Camera* camera) { std::erase(_cameras, camera); }

void CameraSystem::Remove(FollowCamera* rig) { std::erase(_rigs, rig); }

Camera* CameraSystem::Main() const {
    // Activity is checked on each call, so disabling the first camera hands over to the next.
    for (Camera* c : _cameras)
        if (c->isMain && c->isActiveAndEnabled()) return c;
    return nullptr;
}

void CameraSystem::Run(const FrameTime& frame) {
    float dt = frame.deltaTime;
    for (FollowCamera* rig : _rigs)
        if (rig->isActiveAndEnabled()) rig->Follow(dt);
}

} // namespace engine
