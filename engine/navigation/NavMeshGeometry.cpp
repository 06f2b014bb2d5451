/*
 * Turns the active, enabled NavMeshSource markers of a scene into world-space triangles, sorted
 * into walkable ground and obstacles, for the mesh builder to voxelise. Each source gives its
 * solid colliders, or its primitive mesh when it has none; a ShapeWriter breaks the shape into
 * triangles, carrying local points to world space through a placement function. They all end in
 * AddTriangle, which filters, orients and stores them and grows the bounds. The result holds plain
 * copied coordinates, so a build can read it on another thread without touching the scene.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldExtent.h"

namespace engine {

namespace {

// Round solids become prisms and stacked rings; the voxels are coarser than what is lost.
constexpr int kRoundSegments = 12;
constexpr int kSphereStacks = 6;

// Appends the solids of one shape, each vertex given in the shape's own space and placed by `place`.
template <class Place>
class ShapeWriter {
public:
    // Holds the geometry by reference and the placement by value, so a writer must not outlive the
    // geometry or anything the placement captured by reference.
    ShapeWriter(NavMeshGeometry& out, Place place, bool walkable) : _out(out), _place(place), _walkable(walkable) {}

    void Box(Vector3 center, Vector3 size) {
        Vector3 h = size * 0.5f;
        std::array<Vector3, 8> c;
        // Bits 0, 1 and 2 of the index pick the sign of x, y and z: corner 5 (binary 101) is +x,
        // -y, +z. The face table below relies on this numbering.
        for (int i = 0; i < 8; ++i)
            c[static_cast<std::size_t>(i)] =
                _place(center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
        Vector3 inside = _place(center);
        // Corners go around each face's edge, so Quad's diagonal split covers it. The winding may
        // differ between faces because AddTriangle orients each triangle.
        static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                            {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (const auto& f : faces) Quad(c[f[0]], c[f[1]], c[f[2]], c[f[3]], inside);
    }

    // Upright prism around the local y axis from yBottom to yTop; a radius of 0 at the top makes a cone.
    void Prism(float radiusBottom, float radiusTop, float yBottom, float yTop) {
        Vector3 inside = _place({0, (yBottom + yTop) * 0.5f, 0});
        Vector3 bottomCenter = _place({0, yBottom, 0});
        Vector3 topCenter = _place({0, yTop, 0});
        for (int i = 0; i < kRoundSegments; ++i) {
            Vector3 b0 = _place(Ring(i, radiusBottom, yBottom)), b1 = _place(Ring(i + 1, radiusBottom, yBottom));
            Vector3 t0 = _place(Ring(i, radiusTop, yTop)), t1 = _place(Ring(i + 1, radiusTop, yTop));
            _out.AddTriangle(bottomCenter, b0, b1, inside, _walkable);
            // For a cone the top ring collapses onto the top centre, so these cap triangles have
            // no area but are still stored.
            _out.AddTriangle(topCenter, t0, t1, inside, _walkable);
            Quad(b0, b1, t1, t0, inside);
        }
    }

    void Sphere(float radius) {
        Vector3 inside = _place({0, 0, 0});
        for (int s = 0; s < kSphereStacks; ++s) {
            // Latitude runs from -90 to 90 degrees in steps of 30: the first band goes from the
            // bottom pole up to -60 degrees, where the ring radius is half the sphere's.
            float a0 = Mathf::PI * (static_cast<float>(s) / kSphereStacks - 0.5f);
            float a1 = Mathf::PI * (static_cast<float>(s + 1) / kSphereStacks - 0.5f);
            float y0 = radius * std::sin(a0), r0 = radius * std::cos(a0);
            float y1 = radius * std::sin(a1), r1 = radius * std::cos(a1);
            for (int i = 0; i < kRoundSegments; ++i) {
                Vector3 p00 = _place(Ring(i, r0, y0)), p01 = _place(Ring(i + 1, r0, y0));
                Vector3 p10 = _place(Ring(i, r1, y1)), p11 = _place(Ring(i + 1, r1, y1));
                Quad(p00, p01, p11, p10, inside);
            }
        }
    }

    void Plane(float halfSize) {
        float h = halfSize;
        // A plane has no inside, so a point one unit below it in local space stands in and makes
        // both triangles face local up.
        Quad(_place({-h, 0, -h}), _place({-h, 0, h}), _place({h, 0, h}), _place({h, 0, -h}), _place({0, -1, 0}));
    }

private:
    static Vector3 Ring(int i, float radius, float y) {
        // The modulo maps segment 12 back to 0, so the last side ends on exactly the same
        // coordinates the first began with and the ring closes without a crack.
        float a = 2.0f * Mathf::PI * static_cast<float>(i % kRoundSegments) / kRoundSegments;
        return {radius * std::cos(a), y, radius * std::sin(a)};
    }
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 inside) {
        _out.AddTriangle(a, b, c, inside, _walkable);
        _out.AddTriangle(a, c, d, inside, _walkable);
    }

    NavMeshGeometry& _out;
    Place _place;
    bool _walkable;
};

template <class Place>
ShapeWriter<Place> Writer(NavMeshGeometry& out, Place place, bool walkable) {
    return ShapeWriter<Place>(out, place, walkable);
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

void AddCollider(NavMeshGeometry& out, const Collider& collider, bool walkable) {
    const Transform& t = collider.transform();
    ColliderShape shape = collider.Shape();
    Vector3 scale = t.lossyScale();
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        Writer(out, [&t](Vector3 local) { return t.TransformPoint(local); }, walkable).Box(shape.center, shape.dims);
        break;
    case ColliderShape::Kind::Sphere: {
        Vector3 c = t.TransformPoint(shape.center);
        // The largest axis scale sets the radius, so the shape stays a sphere under uneven
        // scaling: radius 0.5 at scale (1, 3, 2) gives 1.5. Scale is already in the radius, so the
        // placement only translates.
        float r = std::fabs(shape.dims.x) * MaxAbs(MaxAbs(scale.x, scale.y), scale.z);
        Writer(out, [c](Vector3 local) { return c + local; }, walkable).Sphere(r);
        break;
    }
    case ColliderShape::Kind::Capsule: {
        Vector3 c = t.TransformPoint(shape.center);
        // An upright capsule ignores the object's rotation; its centre still follows the full
        // transform.
        Quaternion q = shape.upright ? Quaternion::identity() : t.rotation();
        float r = std::fabs(shape.dims.x) * MaxAbs(scale.x, scale.z);
        // The height counts the rounded ends: radius 0.5 and height 2 give a prism from -1 to 1
        // around the centre, while a height of 1 or less leaves just the sphere.
        float h = std::fabs(shape.dims.y) * std::fabs(scale.y);
        auto writer = Writer(out, [c, q](Vector3 local) { return c + q * local; }, walkable);
        // The rounded ends become flat: a prism around the whole capsule.
        if (h <= 2 * r) writer.Sphere(r);
        else writer.Prism(r, r, -h * 0.5f, h * 0.5f);
        break;
    }
    }
}

void AddMesh(NavMeshGeometry& out, const MeshRenderer& renderer, bool walkable) {
    const Transform& t = renderer.transform();
    auto writer = Writer(out, [&t](Vector3 local) { return t.TransformPoint(local); }, walkable);
    switch (renderer.mesh) {
    case PrimitiveMesh::Box: writer.Box({}, Vector3::one()); break;
    case PrimitiveMesh::Sphere: writer.Sphere(0.5f); break;
    case PrimitiveMesh::Cylinder:
    case PrimitiveMesh::Capsule: writer.Prism(0.5f, 0.5f, -1.0f, 1.0f); break;
    case PrimitiveMesh::Cone: writer.Prism(0.5f, 0.0f, -0.5f, 0.5f); break;
    case PrimitiveMesh::Plane: writer.Plane(5.0f); break;
    }
}

} // namespace

NavMeshGeometry NavMeshGeometry::Gather(const Scene& scene) {
    NavMeshGeometry g;
    for (const NavMeshSource* s : scene.FindObjectsOfType<NavMeshSource>())
        if (s->isActiveAndEnabled()) g.AddSource(*s);
    return g;
}

void NavMeshGeometry::AddSource(const NavMeshSource& source) {
    bool walkable = source.area == NavMeshArea::Walkable;
    bool any = false;
    for (const Collider* c : source.gameObject().GetComponents<Collider>()) {
        // Skipped colliders don't set `any`, so an object with only triggers or disabled colliders
        // still falls back to its mesh.
        if (!c->isActiveAndEnabled() || c->isTrigger()) continue;
        AddCollider(*this, *c, walkable);
        any = true;
    }
    if (any) return;
    if (const MeshRenderer* mesh = source.GetComponent<MeshRenderer>()) AddMesh(*this, *mesh, walkable);
}

void NavMeshGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 inside, bool walkable) {
    // The builder reads a triangle's normal as (b - a) x (c - a); make it point out of the solid.
    // Outside the world's extent a corner would stretch the voxel grid past any use.
    for (Vector3 v : {a, b, c})
        if (!WorldExtent::Contains(v)) return;
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The inside point settles the direction, so mirrored scales, which flip the winding, still
    // come out right. The builder marks ground walkable by the normal's y, so a floor facing down
    // would be lost. With a = (0,0,0), b = (1,0,0), c = (0,0,1) and inside (0,-1,0), the normal is
    // (0,-1,0) and the dot product -1, so b and c are swapped and it points up.
    if (Vector3::Dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
    int first = static_cast<int>(_vertices.size() / 3);
    for (Vector3 v : {a, b, c}) {
        // The first stored vertex seeds both bounds; otherwise they would also take in whatever
        // they held before.
        if (_vertices.empty()) _min = _max = v;
        for (int i = 0; i < 3; ++i) {
            _min[i] = std::min(_min[i], v[i]);
            _max[i] = std::max(_max[i], v[i]);
        }
        _vertices.insert(_vertices.end(), {v.x, v.y, v.z});
    }
    auto& list = walkable ? _walkableTriangles : _obstacleTriangles;
    // Vertices are never shared, so a triangle's indices are consecutive: the second one stored
    // gets 3, 4 and 5, whichever list it joins.
    list.insert(list.end(), {first, first + 1, first + 2});
}

} // namespace engine
