#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// The corners of a path over the navigation mesh, start and end included. One object can serve every
// query: its corner list keeps its storage.
class NavMeshPath {
public:
    const std::vector<Vector3>& corners() const { return _corners; }
    NavMeshPathStatus status() const { return _status; }
    void ClearCorners() {
        _corners.clear();
        _status = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavigationWorld;
    std::vector<Vector3> _corners;
    NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
};

// A point found on the navigation mesh; only meaningful when `hit`.
struct NavMeshHit {
    Vector3 position;
    float distance = 0;
    bool hit = false;
};

// Queries on the running engine's navigation mesh (the one its last built, enabled NavMeshSurface made),
// over all areas. Without a mesh they find nothing.
class NavMesh {
public:
    // Ends further off the mesh than this are not on it: the start within a box of this half size...
    static constexpr Vector3 kStartSearch{2.0f, 2.0f, 2.0f};
    // ...and the end, like an agent's destination, within one of this half size, moved to its nearest point.
    static constexpr Vector3 kEndSearch{5.0f, 5.0f, 5.0f};

    // Fills `path` with the corners from `from` to `to`: complete, partial (up to the reachable point
    // nearest the end) or invalid with no corners. True unless invalid.
    static bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
    // The nearest mesh point within `maxDistance` (straight-line) of `point`.
    static bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit);
};

} // namespace engine
