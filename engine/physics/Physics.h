#pragma once
#include <limits>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Transform;

enum class QueryTriggerInteraction {
    // Physics::queriesHitTriggers decides.
    UseGlobal,
    Ignore,
    Collide,
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    // Unit surface normal at the hit, pointing back toward the ray.
    Vector3 normal;
    float distance = 0;
    Transform* transform() const;
};

// Queries on the running engine's collision world (none without an engine: nothing is hit).
//
// Every query first brings the world up to date with the transforms as they are now, so an object moved,
// teleported or resized a moment ago is found where it is (see autoSyncTransforms). It re-reads only the
// transforms that changed since the last sync; a size applies when it is set.
// A layer mask has bit n set for layer n (LayerMask::GetMask). Results hold raw pointers: use them within
// the frame. Colliders of destroyed objects are never returned.
class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = AllLayers;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // What UseGlobal means: whether queries see trigger colliders (true by default).
    static inline bool queriesHitTriggers = true;
    // When false, the world follows the transforms only at each fixed step, at a character controller's
    // move of its own capsule, and at SyncTransforms; queries are then cheaper but may see old places.
    static inline bool autoSyncTransforms = true;
    static void SyncTransforms();

    // The closest hit within maxDistance along direction (normalised here; a zero direction hits nothing).
    // A ray that starts inside a collider does not hit that collider.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere, in registration order (the order in which they first
    // joined the world), each once.
    static std::vector<Collider*>
    OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether OverlapSphere would return anything.
    static bool CheckSphere(Vector3 center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool HitsTriggers(QueryTriggerInteraction q) {
        return q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                       : q == QueryTriggerInteraction::Collide;
    }
};

} // namespace engine
