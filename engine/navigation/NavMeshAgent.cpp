/*
 * Walks an agent along a Detour path corridor, a frame at a time. Requests record a destination
 * and, unless the current path can simply be stretched, set _pathPending; Step then runs Plan,
 * reads the corridor's next corners, picks a speed and writes the transform. Enabling, a new mesh,
 * Warp and a move from outside go through Place, which resets the corridor and drops the path, so
 * a destination that survives needs _pathPending set again. The corridor is created in Place, and
 * _placed tells the other methods that it stands on the mesh.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshAgent);

class NavMeshAgent::Corridor : public dtPathCorridor {};

namespace {

// Corners looked at per move: enough to see the path's end when it is near.
constexpr int kStepCorners = 4;
// Braking aims at rest this far into the stopping distance, so that "within the stopping distance" still
// holds when the target's height differs a little from the mesh's.
constexpr float kRestFraction = 0.75f;
// Ends the approach this close to the rest point, while the braking speed is still shrinking
// toward zero.
constexpr float kArriveSlack = 0.01f;
// A transform further than this from where the agent left it was moved from outside.
constexpr float kMovedSqr = 1e-8f;

// These serve both as declared field defaults and as OnEnable's fallbacks; the member initialisers
// in the header repeat the numbers, so change them together.
constexpr float kDefaultSpeed = 3.5f;
constexpr float kDefaultAngularSpeed = 120.0f;
constexpr float kDefaultAcceleration = 8.0f;
constexpr float kDefaultStoppingDistance = 0.0f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Zero passes. Infinity would satisfy v >= 0, hence the separate finiteness test.
bool Usable(float v) {
    return std::isfinite(v) && v >= 0;
}
Vector3 At(const float* p) {
    return {p[0], p[1], p[2]};
}

std::string Where(Vector3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

} // namespace

void NavMeshAgent::DeclareFields(Fields<NavMeshAgent>& f) {
    f.Field("speed", &NavMeshAgent::_speed, kDefaultSpeed)
        .Field("angularSpeed", &NavMeshAgent::_angularSpeed, kDefaultAngularSpeed)
        .Field("acceleration", &NavMeshAgent::_acceleration, kDefaultAcceleration)
        .Field("stoppingDistance", &NavMeshAgent::_stoppingDistance, kDefaultStoppingDistance);
}

// Both are defined here because unique_ptr needs the complete Corridor type to delete it.
NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() = default;

// ---- settings -------------------------------------------------------------------------------------------

bool NavMeshAgent::Refuse(const char* what, float value) const {
    // True means refused and logged: after -1, SetSpeed keeps the old value, while OnEnable writes
    // the default.
    if (Usable(value)) return false;
    Debug::LogError("NavMeshAgent on '" + gameObject().name() + "': " + what + " " + std::to_string(value) +
                    " refused (a finite number of 0 or more is needed)");
    return true;
}

void NavMeshAgent::SetSpeed(float value) {
    if (!Refuse("speed", value)) _speed = value;
}
void NavMeshAgent::SetAngularSpeed(float value) {
    if (!Refuse("angularSpeed", value)) _angularSpeed = value;
}
void NavMeshAgent::SetAcceleration(float value) {
    if (!Refuse("acceleration", value)) _acceleration = value;
}
void NavMeshAgent::SetStoppingDistance(float value) {
    if (!Refuse("stoppingDistance", value)) _stoppingDistance = value;
}

// ---- enabling and placing -------------------------------------------------------------------------------

void NavMeshAgent::OnEnable() {
    // Content writes the fields directly; what it got wrong is reported once and replaced.
    struct Setting {
        const char* name;
        float* value;
        float fallback;
    };
    for (Setting s : {Setting{"speed", &_speed, kDefaultSpeed},
                      Setting{"angularSpeed", &_angularSpeed, kDefaultAngularSpeed},
                      Setting{"acceleration", &_acceleration, kDefaultAcceleration},
                      Setting{"stoppingDistance", &_stoppingDistance, kDefaultStoppingDistance}})
        if (Refuse(s.name, *s.value)) *s.value = s.fallback;

    _world = NavigationWorld::Get();
    if (!_world) return;
    // Registered even without a mesh, since OnMeshChanged can place the agent later.
    _world->AddAgent(*this);
    if (_world->HasMesh()) Place(*_world, transform().position(), true);
}

void NavMeshAgent::OnDisable() {
    if (_world) _world->RemoveAgent(*this);
    _world = nullptr;
    // _isStopped is not reset, so a stop outlasts disabling; the corridor object stays too and
    // Place reuses it.
    _placed = false;
    _hasDestination = _hasPath = _pathPending = false;
    _pathStatus = NavMeshPathStatus::PathInvalid;
    Halt();
}

bool NavMeshAgent::isOnNavMesh() const {
    // SetDestination, ResetPath and remainingDistance rely on this test before they use _world and
    // _corridor without null checks.
    return _placed && _world && _world->HasMesh() && isActiveAndEnabled();
}

bool NavMeshAgent::Place(NavigationWorld& world, Vector3 position, bool logFailure) {
    if (!_corridor) {
        _corridor = std::make_unique<Corridor>();
        _corridor->init(NavigationWorld::kMaxPathPolygons);
    }
    // The corridor is about to be reset or left off the mesh, so the old path is void either way.
    // _pathPending is left to the caller.
    _hasPath = false;
    NavPolyRef ref = 0;
    Vector3 onMesh;
    if (!world.FindNearest(position, NavMesh::kStartSearch, ref, onMesh)) {
        _placed = false;
        Halt();
        if (logFailure)
            Debug::LogError("NavMeshAgent on '" + gameObject().name() + "': no navigation mesh near " +
                            Where(position) + "; the agent stays off the mesh");
        return false;
    }
    const float p[3] = {onMesh.x, onMesh.y, onMesh.z};
    // The corridor restarts as the single polygon under the agent.
    _corridor->reset(ref, p);
    transform().SetPosition(onMesh);
    // Read back instead of copied from onMesh, so that rounding inside the transform is not taken
    // by Step for a move from outside.
    _lastPosition = transform().position();
    _placed = true;
    return true;
}

void NavMeshAgent::OnMeshChanged(NavigationWorld& world) {
    if (!world.HasMesh() || !Place(world, transform().position(), true)) {
        _placed = false;
        _hasPath = false;
        // Kept for a later mesh.
        _pathPending = _hasDestination;
        Halt();
        return;
    }
    if (!_hasDestination) return;
    // The destination as it was asked, found again on the new mesh; the speed carries on.
    if (world.FindNearest(_requestedDestination, NavMesh::kEndSearch, _destinationRef, _destination)) {
        _pathPending = true;
    } else {
        // Place has already cleared _hasPath, so the next Step with time to spend halts the agent.
        _hasDestination = _pathPending = false;
        _pathStatus = NavMeshPathStatus::PathInvalid;
    }
}

// ---- requests -------------------------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isOnNavMesh()) return KeepForComingMesh(target);
    if (!Finite(target)) {
        Debug::LogError("NavMeshAgent on '" + gameObject().name() + "': destination is not a finite number");
        return false;
    }
    // Asked again every frame for a target standing still: nothing to do.
    if (_hasDestination && target == _requestedDestination && (_hasPath || _pathPending)) return true;
    // Locals take the result first, so a failed lookup leaves the current destination and path
    // untouched.
    NavPolyRef ref = 0;
    Vector3 onMesh;
    if (!_world->FindNearest(target, NavMesh::kEndSearch, ref, onMesh)) return false;
    _requestedDestination = target;
    _destination = onMesh;
    _destinationRef = ref;
    _hasDestination = true;
    // Only a complete path can be stretched: a partial one ends short of the destination, and a
    // pending one is about to be replaced by Plan.
    if (_hasPath && !_pathPending && _pathStatus == NavMeshPathStatus::PathComplete &&
        ref == _corridor->getLastPoly()) {
        // A target moving within the path's last polygon: slide the end instead of searching again.
        const float p[3] = {onMesh.x, onMesh.y, onMesh.z};
        _corridor->moveTargetPosition(p, &_world->query(), &_world->filter());
    } else {
        // The old path stays until the next Step plans, so several new targets within one frame
        // cost one search.
        _pathPending = true;
    }
    return true;
}

bool NavMeshAgent::KeepForComingMesh(Vector3 target) {
    if (!isActiveAndEnabled() || !_world || _world->HasMesh() || !_world->IsBuilding() || !Finite(target))
        return false;
    // Found on the mesh and searched once the mesh is in (OnMeshChanged).
    _requestedDestination = _destination = target;
    // Until a mesh is in, destination() returns the raw target, because there is nothing to snap
    // it to.
    _hasDestination = _pathPending = true;
    return true;
}

Vector3 NavMeshAgent::destination() const {
    return _hasDestination ? _destination : transform().position();
}

void NavMeshAgent::ResetPath() {
    if (!isOnNavMesh()) return;
    _hasDestination = _hasPath = _pathPending = false;
    _pathStatus = NavMeshPathStatus::PathInvalid;
    // Shrinks the corridor to where the agent stands, so it keeps its place on the mesh.
    _corridor->reset(_corridor->getFirstPoly(), _corridor->getPos());
    Halt();
}

bool NavMeshAgent::Warp(Vector3 position) {
    // Does not ask for isOnNavMesh, which would shut out an agent that has yet to be placed.
    if (!isActiveAndEnabled() || !_world || !_world->HasMesh()) return false;
    if (!Finite(position)) {
        Debug::LogError("NavMeshAgent on '" + gameObject().name() +
                        "': Warp to a position that is not a finite number");
        return false;
    }
    NavPolyRef ref = 0;
    Vector3 onMesh;
    // Looked up before Place, because a failed Place would take the agent off the mesh instead of
    // leaving it where it is.
    if (!_world->FindNearest(position, NavMesh::kStartSearch, ref, onMesh)) return false;
    Place(*_world, onMesh, false);
    Halt();
    _pathPending = _hasDestination;
    return true;
}

void NavMeshAgent::SetIsStopped(bool value) {
    if (!isOnNavMesh()) return;
    _isStopped = value;
    if (value) Halt();
}

float NavMeshAgent::remainingDistance() const {
    if (!_hasDestination || !isOnNavMesh()) return 0;
    // The corridor does not lead to the new destination yet, so its length would mislead.
    if (_pathPending) return Vector3::Distance(At(_corridor->getPos()), _destination);
    if (!_hasPath) return std::numeric_limits<float>::infinity();
    return _world->PathLength(_corridor->getPos(), _corridor->getTarget(), _corridor->getPath(),
                              _corridor->getPathCount());
}

// ---- moving ---------------------------------------------------------------------------------------------

void NavMeshAgent::Halt() {
    // Clears motion only; the destination and path flags are the caller's to change.
    _currentSpeed = 0;
    _velocity = {};
}

void NavMeshAgent::Plan(NavigationWorld& world) {
    // Cleared before searching, so a failed search is not repeated every frame. Asking for the
    // same target again does retry it, since neither _hasPath nor _pathPending is then set.
    _pathPending = false;
    _hasPath = false;
    _pathStatus = NavMeshPathStatus::PathInvalid;
    if (!_hasDestination) return;
    // A copy, so _destination keeps the wanted point whatever SearchPath does to `end`.
    float end[3] = {_destination.x, _destination.y, _destination.z};
    int count = 0;
    NavStatus status =
        world.SearchPath(_corridor->getFirstPoly(), _corridor->getPos(), _destinationRef, end, count);
    // Unreachable: the path walks to the reachable point nearest the destination.
    if (!status) return;
    _corridor->setCorridor(end, world.pathBuffer(), count);
    _hasPath = true;
    _pathStatus =
        status.Has(NavStatus::Partial) ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

void NavMeshAgent::Step(NavigationWorld& world, float dt) {
    if (!_placed || !world.HasMesh()) return;
    Transform& t = transform();
    Vector3 position = t.position();
    // Squared lengths are compared: 1e-8 stands for a shift of 0.0001.
    if ((position - _lastPosition).SqrMagnitude() > kMovedSqr) {
        // Teleported from outside: stand on the mesh there, still heading for the destination.
        if (!Place(world, position, true)) return;
        _pathPending = _hasDestination;
        // Place has snapped the transform, so the move starts from that point.
        position = _lastPosition;
    }
    // Planned before the checks below, so a stopped agent or a frame with no time still gets its
    // path.
    if (_pathPending) Plan(world);
    // Also guards the division by dt further down.
    if (dt <= 0) return;
    if (!_hasPath || _isStopped || _speed <= 0) {
        Halt();
        return;
    }

    dtNavMeshQuery& query = world.query();
    float corners[kStepCorners * 3];
    unsigned char flags[kStepCorners];
    dtPolyRef refs[kStepCorners];
    int n = _corridor->findCorners(corners, flags, refs, kStepCorners, &query, &world.filter());

    // Distance along the corners in sight; exact when they reach the path's end.
    float along = 0;
    Vector3 previous = position;
    for (int i = 0; i < n; ++i) {
        along += Vector3::Distance(previous, At(&corners[i * 3]));
        previous = At(&corners[i * 3]);
    }
    // No corners counts as the end: `along` stays 0 and the agent halts below. Without the end
    // flag `along` covers only part of the path, so neither arrival nor braking may use it.
    bool endInSight = n == 0 || (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
    // A stopping distance of 2 gives a rest point at 1.5, and the agent halts from 1.51 inward.
    float rest = _stoppingDistance * kRestFraction;
    if (endInSight && along <= rest + kArriveSlack) {
        Halt();
        return;
    }

    // Speed up at the acceleration; near the end, no faster than lets it brake to rest at `rest`.
    float wanted = _speed;
    // From v² = 2·a·d: with acceleration 8 and 0.25 left to the rest point, the cap is 2. The
    // arrival test above keeps the root's argument positive.
    if (endInSight) wanted = std::min(wanted, std::sqrt(2.0f * _acceleration * (along - rest)));
    // Only speeding up is limited by acceleration; a lower wanted speed applies at once. From
    // rest, at 8 and dt 0.05, the first step reaches 0.4.
    _currentSpeed = _currentSpeed < wanted ? std::min(wanted, _currentSpeed + _acceleration * dt) : wanted;
    float left = _currentSpeed * dt;
    // Keeps a long frame from carrying the agent past the rest point.
    if (endInSight) left = std::min(left, along - rest);

    Vector3 next = position;
    // Spends `left` corner by corner: with 1 left and a corner 0.4 away, 0.6 goes into the next
    // stretch. The division is sound because d >= left > 0.
    for (int i = 0; i < n && left > 0; ++i) {
        Vector3 corner = At(&corners[i * 3]);
        float d = Vector3::Distance(next, corner);
        if (d >= left) {
            next = next + (corner - next) * (left / d);
            break;
        }
        next = corner;
        left -= d;
    }
    const float target[3] = {next.x, next.y, next.z};
    // The corridor moves over the mesh surface and may end short of `target`, so the position is
    // read back from it.
    _corridor->movePosition(target, &query, &world.filter());
    Vector3 moved = At(_corridor->getPos());

    // Measured from the real movement, so it can be lower than _currentSpeed.
    _velocity = (moved - position) / dt;
    // Height is dropped so that the agent stays upright on slopes.
    Vector3 heading{_velocity.x, 0, _velocity.z};
    // Almost no horizontal movement gives no direction to face, so the rotation is kept.
    if (heading.SqrMagnitude() > 1e-8f)
        t.SetRotation(
            Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(heading), _angularSpeed * dt));
    t.SetPosition(moved);
    _lastPosition = t.position();
}

} // namespace engine
