#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/navigation/NavStatus.h"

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
// over all areas. Each says what happened (see NavStatus); without a mesh they fail with NoMesh.
class NavMesh {
public:
    // Ends further off the mesh than this are not on it: the start within a box of this half size...
    static constexpr Vector3 kStartSearch{2.0f, 2.0f, 2.0f};
    // ...and the end, like an agent's destination, within one of this half size, moved to its nearest point.
    static constexpr Vector3 kEndSearch{5.0f, 5.0f, 5.0f};

    // Fills `path` (out) with the corners from `from` to `to`: complete, partial (up to the reachable point
    // nearest the end; the status has Partial) or, on failure, invalid with no corners.
    static NavStatus CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
    // Fills `hit` (out) with the nearest mesh point within `maxDistance` (straight-line) of `point`; fails
    // with OffMesh when there is none.
    static NavStatus SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit);
};

} // namespace engine
