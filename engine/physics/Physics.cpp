/*
 * Forwards static physics queries to whichever collision world PhysicsWorld::Find returns at the
 * moment of the call. The trigger choice is resolved to a plain bool here, so a change to
 * queriesHitTriggers takes effect with the next query. Without a world, rays and sphere checks
 * report false, the overlap list is empty and a sync does nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

Transform* RaycastHit::transform() const {
    // A default-constructed hit has no collider and gives null here.
    return collider ? &collider->transform() : nullptr;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncTransforms();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Find();
    // `hit` is written only when the result is true; after a miss it still holds whatever the
    // caller had in it.
    return w && w->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // Results are appended by the world, so the list must start empty.
    if (PhysicsWorld* w = PhysicsWorld::Find())
        w->OverlapSphere(center, radius, layerMask, HitsTriggers(triggers), false, out);
    return out;
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->CheckSphere(center, radius, layerMask, HitsTriggers(triggers));
}

} // namespace engine
