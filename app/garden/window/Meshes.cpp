/*
 * Generates the vertices and triangles of the engine's primitive shapes on the processor, then
 * keeps each shape at each level of detail in its own OpenGL buffers. BuildPrimitive assembles a
 * shape from boxes, sphere bands, tubes and discs, which all append to one Builder.
 * PrimitiveMeshes builds and uploads everything once in its constructor, and Draw only picks a
 * slot and issues the call. An OpenGL context must be current when a PrimitiveMeshes is made,
 * drawn from and destroyed.
 */
#include "app/garden/window/Meshes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace garden_app {

using engine::PrimitiveMesh;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects one mesh. The shape functions can be called one after another on the same Builder,
// because each works from the indices Vertex returns or from the vertex count at its start.
class Builder {
public:
    MeshData data;
    // Around each round shape; rows of latitude follow from it.
    int segments;

    // Indices are 16 bits wide, so one mesh can address at most 65536 vertices. The full sphere at
    // 24 segments has 17 rows of 25, or 425.
    std::uint16_t Vertex(Vector3 p, Vector3 n, float u, float v) {
        data.vertices.push_back({p, n, u, v});
        return static_cast<std::uint16_t>(data.vertices.size() - 1);
    }
    // Seen from outside, front faces wind counter-clockwise on screen, which in these left-handed
    // axes means the plain cross product points inward; the winding follows the outward direction.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c, Vector3 outward) {
        // Callers may pass the corners in either order, since only the sign of the dot product
        // matters. `outward` therefore needs no unit length.
        const auto& v = data.vertices;
        Vector3 n = Vector3::Cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (Vector3::Dot(n, outward) > 0) std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    // The corners must go around the edge in order, because the split runs along the diagonal from
    // a to c.
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d, Vector3 outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
};

// Each face gets four vertices of its own, 24 in all, because corners shared between faces could
// not carry a flat normal for each.
void Box(Builder& b) {
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vector3 n : normals) {
        // Two axes across the face.
        Vector3 s = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // `s` is chosen never to be parallel to the normal, or this product would be zero and the
        // face would collapse. For n = (0, 0, 1), s is (0, 1, 0) and t is (-1, 0, 0), so the first
        // corner is (0.5, -0.5, 0.5).
        Vector3 t = Vector3::Cross(n, s);
        Vector3 c = n * 0.5f;
        auto q0 = b.Vertex(c - s * 0.5f - t * 0.5f, n, 0, 0);
        auto q1 = b.Vertex(c + s * 0.5f - t * 0.5f, n, 1, 0);
        auto q2 = b.Vertex(c + s * 0.5f + t * 0.5f, n, 1, 1);
        auto q3 = b.Vertex(c - s * 0.5f + t * 0.5f, n, 0, 1);
        b.Quad(q0, q1, q2, q3, n);
    }
}

// A ring of rows from latitude `from` to `to` (radians, -pi/2 at the bottom) of a sphere of radius r
// whose centre sits at y = centreY; v runs from v0 to v1.
void SphereBand(Builder& b, float r, float centreY, float from, float to, int rows, float v0, float v1) {
    // The band may be added to a mesh that already has vertices, as in the capsule, so its indices
    // start from here.
    std::uint16_t first = static_cast<std::uint16_t>(b.data.vertices.size());
    for (int i = 0; i <= rows; ++i) {
        float lat = from + (to - from) * i / rows;
        // The last column repeats the first one's position with u = 1 instead of 0. Without it the
        // final strip would squeeze the whole texture backwards into one segment.
        for (int j = 0; j <= b.segments; ++j) {
            float lon = 2 * kPi * j / b.segments;
            Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            b.Vertex({n.x * r, centreY + n.y * r, n.z * r}, n, static_cast<float>(j) / b.segments,
                     v0 + (v1 - v0) * i / rows);
        }
    }
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < b.segments; ++j) {
            auto a = static_cast<std::uint16_t>(first + i * (b.segments + 1) + j);
            // The vertex in the next row at the same longitude; rows are segments + 1 apart
            // because of the repeated column.
            auto c = static_cast<std::uint16_t>(a + b.segments + 1);
            const auto& v = b.data.vertices;
            Vector3 out = (v[a].normal + v[a + 1].normal + v[c].normal + v[c + 1].normal);
            // The rows at the poles have a degenerate side; keep only the triangle with area.
            if (i > 0 || std::fabs(from + kPi / 2) > 1e-4f) b.Triangle(a, static_cast<std::uint16_t>(a + 1), c, out);
            // The tolerance tells a pole from an edge that merely ends the band. The capsule's
            // lower half stops at latitude 0, so its last row keeps both triangles.
            if (i < rows - 1 || std::fabs(to - kPi / 2) > 1e-4f)
                b.Triangle(static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(c + 1), c, out);
        }
}

// The side of a tube from y0 (radius r0) to y1 (radius r1) with smooth normals.
void Tube(Builder& b, float y0, float r0, float y1, float r1, float v0, float v1) {
    std::uint16_t first = static_cast<std::uint16_t>(b.data.vertices.size());
    // The upward part of the normal that makes it perpendicular to the side. It is 0 for the
    // cylinder; for the cone, (0.5 - 0) / 1 = 0.5, so the normals tilt up. y0 and y1 must differ.
    float slope = (r0 - r1) / (y1 - y0);
    for (int row = 0; row < 2; ++row)
        for (int j = 0; j <= b.segments; ++j) {
            float lon = 2 * kPi * j / b.segments;
            float r = row ? r1 : r0, y = row ? y1 : y0;
            Vector3 n = Vector3{std::cos(lon), slope, std::sin(lon)}.Normalized();
            b.Vertex({std::cos(lon) * r, y, std::sin(lon) * r}, n, static_cast<float>(j) / b.segments, row ? v1 : v0);
        }
    for (int j = 0; j < b.segments; ++j) {
        auto a = static_cast<std::uint16_t>(first + j);
        auto c = static_cast<std::uint16_t>(a + b.segments + 1);
        const auto& v = b.data.vertices;
        Vector3 out = v[a].normal + v[a + 1].normal;
        // Each triangle has its short edge on one of the rings, and a ring of radius 0 shrinks
        // that edge to a point. The cone has such a ring at its tip, so only the first triangle of
        // each segment is kept there.
        if (r0 > 0) b.Triangle(a, static_cast<std::uint16_t>(a + 1), c, out);
        if (r1 > 0) b.Triangle(static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(c + 1), c, out);
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void Disc(Builder& b, float y, float r, float facing) {
    Vector3 n{0, facing, 0};
    auto centre = b.Vertex({0, y, 0}, n, 0.5f, 0.5f);
    std::uint16_t first = static_cast<std::uint16_t>(b.data.vertices.size());
    for (int j = 0; j <= b.segments; ++j) {
        float lon = 2 * kPi * j / b.segments;
        b.Vertex({std::cos(lon) * r, y, std::sin(lon) * r}, n, 0.5f + 0.5f * std::cos(lon), 0.5f + 0.5f * std::sin(lon));
    }
    for (int j = 0; j < b.segments; ++j)
        b.Triangle(centre, static_cast<std::uint16_t>(first + j), static_cast<std::uint16_t>(first + j + 1), n);
}

} // namespace

MeshData BuildPrimitive(PrimitiveMesh mesh, MeshDetail detail) {
    Builder b{{}, SegmentsAround(detail)};
    // At 24 segments this is 16 rows for the sphere and 8 for each end of the capsule.
    const int rows = b.segments * 2 / 3;
    switch (mesh) {
    case PrimitiveMesh::Box: Box(b); break;
    case PrimitiveMesh::Sphere: SphereBand(b, 0.5f, 0, -kPi / 2, kPi / 2, rows, 0, 1); break;
    case PrimitiveMesh::Cylinder:
        Tube(b, -1, 0.5f, 1, 0.5f, 0, 1);
        Disc(b, 1, 0.5f, 1);
        Disc(b, -1, 0.5f, -1);
        break;
    // The three parts meet at y = -0.5 and y = 0.5 with equal positions, normals and v, so no seam
    // shows. The whole shape reaches from y = -1 to y = 1.
    case PrimitiveMesh::Capsule:
        SphereBand(b, 0.5f, -0.5f, -kPi / 2, 0, rows / 2, 0, 0.25f);
        Tube(b, -0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.75f);
        SphereBand(b, 0.5f, 0.5f, 0, kPi / 2, rows / 2, 0.75f, 1);
        break;
    case PrimitiveMesh::Cone:
        Tube(b, -0.5f, 0.5f, 0.5f, 0, 0, 1);
        Disc(b, -0.5f, 0.5f, -1);
        break;
    // One quad of 10 by 10 units whose front faces up.
    case PrimitiveMesh::Plane: {
        Vector3 up{0, 1, 0};
        auto a = b.Vertex({-5, 0, -5}, up, 0, 0);
        auto c = b.Vertex({5, 0, -5}, up, 1, 0);
        auto d = b.Vertex({5, 0, 5}, up, 1, 1);
        auto e = b.Vertex({-5, 0, 5}, up, 0, 1);
        b.Quad(a, c, d, e, up);
        break;
    }
    }
    // The move is needed because a member of a local variable is not moved by a plain return.
    return std::move(b.data);
}

// Each step of detail halves the count: 24, 12, 6.
int SegmentsAround(MeshDetail detail) { return 24 >> static_cast<int>(detail); }

PrimitiveMeshes::PrimitiveMeshes() {
    for (std::size_t i = 0; i < _meshes.size(); ++i) {
        // The slots hold all shapes of the first detail, then all of the next, and Draw computes
        // the same slot in reverse. Both rely on the enum values counting up from 0. With a kCount
        // of 6, slot 8 would be shape 2 at detail 1.
        MeshData data = BuildPrimitive(static_cast<PrimitiveMesh>(i % kCount), static_cast<MeshDetail>(i / kCount));
        Gpu& g = _meshes[i];
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &g.ibo);
        // The vertex array remembers this binding, so Draw has to bind only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Records the buffer now bound to GL_ARRAY_BUFFER as the source of this attribute, so the
        // vertex buffer must be bound first. Locations 0, 1 and 2 carry position, normal and
        // texture coordinates, and the shaders must read them in that order.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
        g.count = static_cast<GLsizei>(data.indices.size());
        // The distance from the shape's origin to its farthest vertex, before any scaling: about
        // 0.866 for the box and 1.118 for the cylinder.
        for (const MeshVertex& v : data.vertices) g.radius = std::max(g.radius, v.position.Magnitude());
    }
    // Unbound so that a later index buffer binding does not change the last shape's vertex array.
    glBindVertexArray(0);
}

PrimitiveMeshes::~PrimitiveMeshes() {
    for (Gpu& g : _meshes) {
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
        glDeleteVertexArrays(1, &g.vao);
    }
}

// The caller sets the shader program and its values beforehand. The vertex array stays bound
// afterwards.
void PrimitiveMeshes::Draw(PrimitiveMesh mesh, MeshDetail detail) const {
    const Gpu& g = _meshes[static_cast<std::size_t>(mesh) + static_cast<std::size_t>(detail) * kCount];
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_SHORT, nullptr);
}

} // namespace garden_app
