#pragma once

class dtNavMesh;

namespace engine {

// One built navigation mesh (a single Detour tile) and its size.
class NavMeshData {
public:
    NavMeshData(dtNavMesh* mesh, int polygonCount) : _mesh(mesh), _polygonCount(polygonCount) {}
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    const dtNavMesh& mesh() const { return *_mesh; }
    int polygonCount() const { return _polygonCount; }

private:
    dtNavMesh* _mesh;
    int _polygonCount;
};

} // namespace engine
