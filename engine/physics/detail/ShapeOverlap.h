#pragma once
// Private to engine/physics: exact overlap tests between the shapes colliders are made of, for the trigger
// step. Bullet's general convex test (GJK, then EPA for the depth nobody reads) answers the same question
// many times slower.
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

enum class ShapeOverlapResult { Apart, Overlap, UnknownShape };

// Whether the two placed objects' shapes touch or overlap. Pairs of boxes, spheres and capsules are tested
// exactly (a box's corners are sharp); any other shape answers UnknownShape.
ShapeOverlapResult OverlapShapes(const btCollisionObject& a, const btCollisionObject& b);

} // namespace engine::physics_detail
