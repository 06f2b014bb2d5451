#pragma once
// Private to engine/physics: exact ray tests against the shapes colliders are made of. Bullet's general
// convex cast finds the same surfaces by iteration, several times slower.
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

enum class ShapeRayResult { Miss, Hit, UnknownShape };

// Whether the segment from + t * delta, 0 <= t < limit, enters the object's shape from outside (a ray that
// starts inside misses it). On a hit, `fraction` is t and `normal` the unit world normal there. Shapes other
// than boxes, spheres and capsules answer UnknownShape.
ShapeRayResult RaycastShape(const btCollisionObject& object, const btVector3& from, const btVector3& delta,
                            btScalar limit, btScalar& fraction, btVector3& normal);

} // namespace engine::physics_detail
