#pragma once
#include <memory>

#include "engine/content/Fields.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class NavigationWorld;
using NavPolyRef = unsigned int;

// Walks its object over the navigation mesh to a destination, after the scheduler each frame: it follows
// the corners of its path corridor, speeds up at `acceleration` to `speed`, brakes so that it comes to rest
// inside its stopping distance of the path's end, and turns the transform toward where it goes at
// `angularSpeed`. The transform's position is the agent's feet; moving the transform from outside puts the
// agent on the mesh again there.
//
// An agent is on the mesh while it is enabled on an active object and stands near a built mesh: it is
// placed on enabling and again whenever a surface installs a new mesh, keeping its destination (the path is
// searched again on the new mesh). Requests to a disabled or off-mesh agent (destination, stop flag, path
// reset) are ignored without a word, except that while the first mesh is still building in the background
// an enabled agent keeps its destination for it; Warp can put an enabled agent back on the mesh. Agents do
// not avoid each other.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Heads for the mesh point nearest `target` (within NavMesh::kEndSearch); the path is searched before
    // the next move. False, changing nothing, when off the mesh or no mesh point is near.
    bool SetDestination(Vector3 target);
    // Where the agent is heading (on the mesh); its own position when it has no destination.
    Vector3 destination() const;
    // Forgets the destination; the agent stops.
    void ResetPath();
    // Puts the agent at the mesh point nearest `position` (within NavMesh::kStartSearch), at rest, still
    // heading for its destination. Works on an enabled agent that is off the mesh too.
    bool Warp(Vector3 position);

    bool isOnNavMesh() const;
    // A path is being followed (found, complete or partial).
    bool hasPath() const { return _hasPath; }
    // A destination was given and its path is searched before the next move.
    bool pathPending() const { return _pathPending; }
    NavMeshPathStatus pathStatus() const { return _pathStatus; }
    // Along the path to its end; the straight-line distance while the path is pending; infinity when no
    // path reaches the destination; 0 without a destination.
    float remainingDistance() const;
    // The agent's movement over its last frame (zero at rest or when stopped).
    Vector3 velocity() const { return _velocity; }

    bool isStopped() const { return _isStopped; }
    // A stopped agent stands still at once and keeps its path for when it is let go.
    void SetIsStopped(bool value);

    // Settings; a negative or non-finite value is refused with an error line.
    float speed() const { return _speed; }
    void SetSpeed(float value);
    // Degrees per second.
    float angularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float value);
    float acceleration() const { return _acceleration; }
    void SetAcceleration(float value);
    float stoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float value);

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(Fields<NavMeshAgent>& f);

private:
    friend class NavigationWorld;

    // One frame of movement.
    void Step(NavigationWorld& world, float dt);
    // The installed mesh changed (or went): place the agent again and search its path again.
    void OnMeshChanged(NavigationWorld& world);
    // Puts the agent on the mesh near `position`; false leaves it off the mesh.
    bool Place(NavigationWorld& world, Vector3 position, bool logFailure);
    // SetDestination before any mesh, while one builds: kept for it.
    bool KeepForComingMesh(Vector3 target);
    void Plan(NavigationWorld& world);
    void Halt();
    bool Refuse(const char* what, float value) const;

    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    bool _isStopped = false;

    // Detour's path corridor, kept out of this header.
    class Corridor;

    NavigationWorld* _world = nullptr;
    std::unique_ptr<Corridor> _corridor;
    bool _placed = false;
    bool _hasDestination = false;
    bool _hasPath = false;
    bool _pathPending = false;
    NavMeshPathStatus _pathStatus = NavMeshPathStatus::PathInvalid;
    // As asked (kept to find it again on a new mesh) and as found on the mesh.
    Vector3 _requestedDestination;
    Vector3 _destination;
    NavPolyRef _destinationRef = 0;
    // Where this agent last put its transform, to notice moves made from outside.
    Vector3 _lastPosition;
    float _currentSpeed = 0;
    Vector3 _velocity;
};

} // namespace engine
