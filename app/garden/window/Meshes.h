#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "app/garden/window/Gl.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"

namespace garden_app {

struct MeshVertex {
    engine::Vector3 position;
    engine::Vector3 normal;
    float u, v;
};

// The triangles of one primitive, wound so that their front faces point outward.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};
// How finely round shapes are cut: each detail has half the segments around and half the rows of the one
// before, for shapes smaller on screen.
enum class MeshDetail { Fine, Coarse, Tiny };
int SegmentsAround(MeshDetail detail);
MeshData BuildPrimitive(engine::PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Fine);

// Every primitive shape uploaded once at each detail: position (0), normal (1) and texture coordinate (2).
class PrimitiveMeshes {
public:
    PrimitiveMeshes();
    ~PrimitiveMeshes();
    PrimitiveMeshes(const PrimitiveMeshes&) = delete;
    PrimitiveMeshes& operator=(const PrimitiveMeshes&) = delete;

    // Binds the shape's vertex array and draws it.
    void Draw(engine::PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Fine) const;
    // How far the shape's farthest vertex is from its origin (the same at either detail).
    float Radius(engine::PrimitiveMesh mesh) const { return _meshes[static_cast<std::size_t>(mesh)].radius; }

private:
    struct Gpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        float radius = 0;
    };
    static constexpr std::size_t kCount = 6;
    // The fine shapes, then the coarse ones, then the tiny ones.
    std::array<Gpu, kCount * 3> _meshes{};
};

} // namespace garden_app
