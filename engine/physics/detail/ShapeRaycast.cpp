#include "engine/physics/detail/ShapeRaycast.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::physics_detail {

namespace {

// Fraction at which the segment enters a sphere around the origin, from outside; negative when it does not.
btScalar EnterSphere(const btVector3& o, const btVector3& d, btScalar radius) {
    btScalar c = o.length2() - radius * radius;
    if (c <= 0) return -1; // starts inside
    btScalar b = o.dot(d);
    if (b >= 0) return -1; // starts outside and heads away
    btScalar a = d.length2();
    btScalar disc = b * b - a * c;
    if (disc < 0) return -1;
    return (-b - std::sqrt(disc)) / a;
}

bool Box(const btBoxShape& box, const btVector3& o, const btVector3& d, btScalar limit, btScalar& fraction,
         btVector3& normal) {
    const btVector3 h = box.getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        btScalar inv = 1 / d[i];
        btScalar a = (-h[i] - o[i]) * inv, b = (h[i] - o[i]) * inv;
        if (a > b) std::swap(a, b);
        if (a > enter) {
            enter = a;
            axis = i;
        }
        if (b < leave) leave = b;
    }
    // Inside (or behind) when it enters before it starts.
    if (axis < 0 || enter < 0 || enter > leave || enter >= limit) return false;
    fraction = enter;
    normal.setZero();
    normal[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

bool Sphere(btScalar radius, const btVector3& o, const btVector3& d, btScalar limit, btScalar& fraction,
            btVector3& normal) {
    btScalar t = EnterSphere(o, d, radius);
    if (t < 0 || t >= limit) return false;
    fraction = t;
    normal = (o + d * t).normalized();
    return true;
}

bool Capsule(const btCapsuleShape& capsule, const btVector3& o, const btVector3& d, btScalar limit,
             btScalar& fraction, btVector3& normal) {
    const int up = capsule.getUpAxis(), s1 = (up + 1) % 3, s2 = (up + 2) % 3;
    const btScalar r = capsule.getRadius(), h = capsule.getHalfHeight();
    // Starting inside: nearer the axis segment than the radius.
    btVector3 nearest(0, 0, 0);
    nearest[up] = std::clamp(o[up], -h, h);
    if ((o - nearest).length2() <= r * r) return false;

    btScalar best = limit;
    bool found = false;
    // The straight side: the ray against the infinite cylinder, kept where it lies between the ends.
    btScalar a = d[s1] * d[s1] + d[s2] * d[s2];
    if (a > 0) {
        btScalar b = o[s1] * d[s1] + o[s2] * d[s2];
        btScalar c = o[s1] * o[s1] + o[s2] * o[s2] - r * r;
        btScalar disc = b * b - a * c;
        if (c > 0 && b < 0 && disc >= 0) {
            btScalar t = (-b - std::sqrt(disc)) / a;
            btScalar y = o[up] + d[up] * t;
            if (t >= 0 && t < best && y >= -h && y <= h) {
                best = t;
                found = true;
                normal.setZero();
                normal[s1] = (o[s1] + d[s1] * t) / r;
                normal[s2] = (o[s2] + d[s2] * t) / r;
            }
        }
    }
    // The round ends (they also cover the flat ends of the cylinder).
    for (btScalar end : {-h, h}) {
        btVector3 centre(0, 0, 0);
        centre[up] = end;
        btVector3 rel = o - centre;
        btScalar t = EnterSphere(rel, d, r);
        if (t >= 0 && t < best) {
            best = t;
            found = true;
            normal = (rel + d * t) / r;
        }
    }
    if (!found) return false;
    fraction = best;
    normal.normalize();
    return true;
}

} // namespace

ShapeRayResult RaycastShape(const btCollisionObject& object, const btVector3& from, const btVector3& delta,
                            btScalar limit, btScalar& fraction, btVector3& normal) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& placed = object.getWorldTransform();
    const btMatrix3x3& basis = placed.getBasis();
    // Into the shape's frame: the placement is a rotation and a translation (sizes are in the shape).
    const btVector3 o = (from - placed.getOrigin()) * basis;
    const btVector3 d = delta * basis;
    bool hit;
    switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        hit = Box(*static_cast<const btBoxShape*>(shape), o, d, limit, fraction, normal);
        break;
    case SPHERE_SHAPE_PROXYTYPE:
        hit = Sphere(static_cast<const btSphereShape*>(shape)->getRadius(), o, d, limit, fraction, normal);
        break;
    case CAPSULE_SHAPE_PROXYTYPE:
        hit = Capsule(*static_cast<const btCapsuleShape*>(shape), o, d, limit, fraction, normal);
        break;
    default:
        return ShapeRayResult::UnknownShape;
    }
    if (!hit) return ShapeRayResult::Miss;
    normal = basis * normal;
    return ShapeRayResult::Hit;
}

} // namespace engine::physics_detail
