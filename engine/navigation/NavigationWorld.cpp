#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/time/Time.h"

namespace engine {

static_assert(std::is_same_v<NavPolyRef, dtPolyRef>);

namespace {

// Search nodes of one path query; plenty for a level of a few hundred polygons.
constexpr int kMaxSearchNodes = 2048;
constexpr int kMaxPathCorners = NavigationWorld::kMaxPathPolygons + 2;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

void NavigationWorld::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavigationWorld::NavigationWorld()
    : _query(dtAllocNavMeshQuery()), _filter(std::make_unique<dtQueryFilter>()),
      _pathBuffer(kMaxPathPolygons), _cornerBuffer(static_cast<std::size_t>(kMaxPathCorners) * 3) {}

NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::Run(const FrameTime& frame) {
    float dt = frame.deltaTime;
    // Moving an agent runs no game code, so the list cannot change under the loop.
    for (NavMeshAgent* agent : _agents)
        if (agent->isActiveAndEnabled()) agent->Step(*this, dt);
}

void NavigationWorld::Install(const NavMeshSurface& surface, const NavMeshData& data) {
    if (!_query || dtStatusFailed(_query->init(&data.mesh(), kMaxSearchNodes))) {
        Debug::LogError("Navigation: out of memory for path searches; the new navigation mesh is not used");
        return;
    }
    _surface = &surface;
    _data = &data;
    for (NavMeshAgent* agent : _agents) agent->OnMeshChanged(*this);
}

void NavigationWorld::Uninstall(const NavMeshSurface& surface) {
    if (_surface != &surface) return;
    _surface = nullptr;
    _data = nullptr;
    for (NavMeshAgent* agent : _agents) agent->OnMeshChanged(*this);
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) _agents.push_back(&agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) { std::erase(_agents, &agent); }

bool NavigationWorld::FindNearest(Vector3 point, Vector3 halfExtents, NavPolyRef& ref, Vector3& nearest) const {
    ref = 0;
    if (!HasMesh() || !Finite(point)) return false;
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float found[3];
    if (dtStatusFailed(_query->findNearestPoly(center, extents, _filter.get(), &ref, found)) || ref == 0) return false;
    nearest = {found[0], found[1], found[2]};
    return true;
}

bool NavigationWorld::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
    path._corners.clear();
    path._status = NavMeshPathStatus::PathInvalid;
    if (!HasMesh()) return false;
    if (!Finite(from) || !Finite(to)) {
        Debug::LogError("NavMesh.CalculatePath: an end point is not a finite number");
        return false;
    }
    NavPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!FindNearest(from, NavMesh::kStartSearch, startRef, start) || !FindNearest(to, NavMesh::kEndSearch, endRef, end))
        return false;
    const float s[3] = {start.x, start.y, start.z};
    float e[3] = {end.x, end.y, end.z};
    int count = 0;
    dtStatus status = _query->findPath(startRef, endRef, s, e, _filter.get(), _pathBuffer.data(), &count,
                                       kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    bool partial = _pathBuffer[static_cast<std::size_t>(count - 1)] != endRef;
    // A partial path ends at the reachable point nearest the asked end.
    if (partial) _query->closestPointOnPoly(_pathBuffer[static_cast<std::size_t>(count - 1)], e, e, nullptr);
    int corners = 0;
    if (dtStatusFailed(_query->findStraightPath(s, e, _pathBuffer.data(), count, _cornerBuffer.data(), nullptr,
                                                nullptr, &corners, kMaxPathCorners)) ||
        corners == 0)
        return false;
    for (int i = 0; i < corners; ++i) {
        const float* c = &_cornerBuffer[static_cast<std::size_t>(i) * 3];
        path._corners.push_back({c[0], c[1], c[2]});
    }
    path._status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

float NavigationWorld::PathLength(const float* start, const float* end, const NavPolyRef* polygons, int count) {
    int corners = 0;
    if (!HasMesh() || count == 0 ||
        dtStatusFailed(_query->findStraightPath(start, end, polygons, count, _cornerBuffer.data(), nullptr, nullptr,
                                                &corners, kMaxPathCorners)))
        return std::numeric_limits<float>::infinity();
    float length = 0;
    Vector3 previous{start[0], start[1], start[2]};
    for (int i = 0; i < corners; ++i) {
        const float* c = &_cornerBuffer[static_cast<std::size_t>(i) * 3];
        Vector3 corner{c[0], c[1], c[2]};
        length += Vector3::Distance(previous, corner);
        previous = corner;
    }
    // The last corner is the end unless the corner buffer ran out; then the rest is counted straight.
    return length + Vector3::Distance(previous, {end[0], end[1], end[2]});
}

bool NavigationWorld::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) const {
    hit = {};
    if (!HasMesh()) return false;
    if (!Finite(point) || !(maxDistance >= 0) || !std::isfinite(maxDistance)) {
        Debug::LogError("NavMesh.SamplePosition: the point or the distance is not usable");
        return false;
    }
    NavPolyRef ref = 0;
    Vector3 nearest;
    if (!FindNearest(point, {maxDistance, maxDistance, maxDistance}, ref, nearest)) return false;
    float d = Vector3::Distance(point, nearest);
    if (d > maxDistance) return false;
    hit = {nearest, d, true};
    return true;
}

} // namespace engine
