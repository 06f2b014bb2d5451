#include "engine/physics/detail/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

// A shape as the tests see it: a box (half extents in its frame), or a segment swept by a radius (a sphere
// is one of length 0), the segment from `centre - axis` to `centre + axis`.
struct Solid {
    bool box = false;
    btVector3 centre;
    btMatrix3x3 basis; // box: its axes as columns
    btVector3 halfExtents;
    btVector3 axis;
    btScalar radius = 0;
};

bool Describe(const btCollisionObject& o, Solid& out) {
    const btCollisionShape* shape = o.getCollisionShape();
    const btTransform& placed = o.getWorldTransform();
    out.centre = placed.getOrigin();
    out.basis = placed.getBasis();
    switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        out.box = true;
        out.halfExtents = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        return true;
    case SPHERE_SHAPE_PROXYTYPE:
        out.radius = static_cast<const btSphereShape*>(shape)->getRadius();
        out.axis.setZero();
        return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        out.radius = capsule->getRadius();
        out.axis = out.basis.getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
        return true;
    }
    default:
        return false;
    }
}

// Separating axis test of two boxes: the three face normals of each and the nine cross products of edges.
bool BoxesOverlap(const Solid& a, const Solid& b) {
    btScalar r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = a.basis.getColumn(i).dot(b.basis.getColumn(j));
            // Near-parallel edges give a cross product of almost nothing: the slack keeps it from
            // separating boxes that touch.
            absR[i][j] = std::fabs(r[i][j]) + btScalar(1e-6);
        }
    const btVector3 d = b.centre - a.centre;
    const btVector3 t(d.dot(a.basis.getColumn(0)), d.dot(a.basis.getColumn(1)), d.dot(a.basis.getColumn(2)));
    const btVector3& ea = a.halfExtents;
    const btVector3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        btScalar rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        btScalar ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        btScalar tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            btScalar ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            btScalar rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            btScalar dist = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

// Squared distance from the segment o + s * d, 0 <= s <= 1, to the box of half extents h about the origin.
// Between the points where the segment crosses the box's face planes the squared distance is one quadratic,
// so each piece's minimum is found exactly.
btScalar SegmentBoxDistance2(const btVector3& o, const btVector3& d, const btVector3& h) {
    btScalar cuts[8];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (btScalar face : {-h[i], h[i]}) {
            btScalar s = (face - o[i]) / d[i];
            if (s > 0 && s < 1) cuts[n++] = s;
        }
    }
    cuts[n++] = 1;
    // At most eight: an insertion sort.
    for (int k = 1; k < n; ++k)
        for (int j = k; j > 0 && cuts[j] < cuts[j - 1]; --j)
            std::swap(cuts[j], cuts[j - 1]);
    auto distance2 = [&](btScalar s) {
        btScalar sum = 0;
        for (int i = 0; i < 3; ++i) {
            btScalar p = o[i] + d[i] * s;
            btScalar out = p < -h[i] ? p + h[i] : (p > h[i] ? p - h[i] : 0);
            sum += out * out;
        }
        return sum;
    };
    btScalar best = std::min(distance2(0), distance2(1));
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar s0 = cuts[k], s1 = cuts[k + 1];
        if (s1 <= s0) continue;
        const btScalar mid = (s0 + s1) / 2;
        // On this piece each axis lies below, inside or above the box throughout.
        btScalar num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            btScalar p = o[i] + d[i] * mid;
            if (p < -h[i])
                num += d[i] * (-h[i] - o[i]), den += d[i] * d[i];
            else if (p > h[i])
                num += d[i] * (h[i] - o[i]), den += d[i] * d[i];
        }
        btScalar s = den > 0 ? std::clamp(num / den, s0, s1) : mid;
        best = std::min(best, distance2(s));
    }
    return best;
}

bool BoxTouchesRounded(const Solid& box, const Solid& round) {
    // Into the box's frame.
    const btVector3 start = (round.centre - round.axis - box.centre) * box.basis;
    const btVector3 delta = (round.axis * 2) * box.basis;
    return SegmentBoxDistance2(start, delta, box.halfExtents) <= round.radius * round.radius;
}

// Squared distance between the segments p1 + s * d1 and p2 + t * d2, s and t in [0, 1].
btScalar SegmentsDistance2(const btVector3& p1, const btVector3& d1, const btVector3& p2,
                           const btVector3& d2) {
    const btVector3 r = p1 - p2;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    constexpr btScalar kTiny = btScalar(1e-12);
    btScalar s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.length2();
    if (a <= kTiny) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

bool RoundedTouch(const Solid& a, const Solid& b) {
    const btScalar reach = a.radius + b.radius;
    return SegmentsDistance2(a.centre - a.axis, a.axis * 2, b.centre - b.axis, b.axis * 2) <= reach * reach;
}

} // namespace

ShapeOverlapResult OverlapShapes(const btCollisionObject& a, const btCollisionObject& b) {
    Solid sa, sb;
    if (!Describe(a, sa) || !Describe(b, sb)) return ShapeOverlapResult::UnknownShape;
    bool touch;
    if (sa.box && sb.box)
        touch = BoxesOverlap(sa, sb);
    else if (sa.box)
        touch = BoxTouchesRounded(sa, sb);
    else if (sb.box)
        touch = BoxTouchesRounded(sb, sa);
    else
        touch = RoundedTouch(sa, sb);
    return touch ? ShapeOverlapResult::Overlap : ShapeOverlapResult::Apart;
}

} // namespace engine::physics_detail
