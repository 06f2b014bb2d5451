/*
 * Forwards path and point queries to the NavigationWorld that Find returns, or fails with NoMesh
 * when there is none.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavigationWorld.h"

namespace engine {

NavStatus NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
    if (NavigationWorld* world = NavigationWorld::Find()) return world->CalculatePath(from, to, path);
    // The path object may be reused, so corners of an earlier query must not remain.
    path.ClearCorners();
    return NavStatus::Failure(NavStatus::NoMesh);
}

NavStatus NavMesh::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) {
    if (NavigationWorld* world = NavigationWorld::Find())
        return world->SamplePosition(point, maxDistance, hit);
    hit = {};
    return NavStatus::Failure(NavStatus::NoMesh);
}

} // namespace engine
