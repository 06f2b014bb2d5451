/*
 * Turns the target by rotationSpeed times the frame's delta time on each update; the new turn is
 * multiplied on the right, so it follows the target's own axis.
 */
#include "game/frame/Spin.h"

#include "engine/content/Content.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Spin);

void Spin::Update() {
    // A zero axis names no rotation.
    if (!target || axis.SqrMagnitude() == 0.0f) return;
    float angle = rotationSpeed * engine::Time::deltaTime();
    target->SetLocalRotation(target->localRotation() * engine::Quaternion::AngleAxis(angle, axis));
}

} // namespace game
