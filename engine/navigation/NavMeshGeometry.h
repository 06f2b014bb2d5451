#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class NavMeshSource;
class Scene;

// The world-space triangles of every flagged object, gathered for one build. Walkable ground and obstacles
// are kept apart because the builder voxelises them separately: an obstacle's surface lying just above the
// ground must not be merged into walkable ground.
class NavMeshGeometry {
public:
    static NavMeshGeometry Gather(const Scene& scene);

    // Adds one triangle facing away from `inside` (a point inside the solid it bounds); triangles with a
    // corner that is not a finite number are dropped.
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 inside, bool walkable);

    // x, y, z per vertex.
    const std::vector<float>& vertices() const { return _vertices; }
    // Three vertex indices per triangle: ground (its slope still decides where it can be walked) and obstacles.
    const std::vector<int>& walkableTriangles() const { return _walkableTriangles; }
    const std::vector<int>& obstacleTriangles() const { return _obstacleTriangles; }
    bool HasWalkable() const { return !_walkableTriangles.empty(); }
    Vector3 boundsMin() const { return _min; }
    Vector3 boundsMax() const { return _max; }

private:
    void AddSource(const NavMeshSource& source);

    std::vector<float> _vertices;
    std::vector<int> _walkableTriangles;
    std::vector<int> _obstacleTriangles;
    Vector3 _min, _max;
};

} // namespace engine
