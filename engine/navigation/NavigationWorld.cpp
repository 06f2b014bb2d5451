#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <type_traits>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

// The header names the reference type without including Detour. Where Detour is configured for
// 64-bit references this stops the compile, as they would be cut to 32 bits.
static_assert(std::is_same_v<NavPolyRef, dtPolyRef>);

namespace {

// Search nodes of one path query; plenty for a level of a few hundred polygons.
constexpr int kMaxSearchNodes = 2048;
// Room for the start, the end and a corner at each edge crossed: 256 polygons have 255 edges
// between them, which makes 257 points, and the buffer holds 258.
constexpr int kMaxPathCorners = NavigationWorld::kMaxPathPolygons + 2;

bool buildsEndInTheirFrame = false;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Detour's outcome and the details the queries here can meet.
NavStatus FromDetour(dtStatus status) {
    std::uint32_t details = 0;
    if (dtStatusDetail(status, DT_PARTIAL_RESULT)) details |= NavStatus::Partial;
    if (dtStatusDetail(status, DT_OUT_OF_NODES)) details |= NavStatus::OutOfNodes;
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) details |= NavStatus::PathTooLong;
    if (dtStatusDetail(status, DT_INVALID_PARAM)) details |= NavStatus::BadInput;
    return dtStatusSucceed(status) ? NavStatus::Success(details) : NavStatus::Failure(details);
}

} // namespace

// Detour allocates the query with its own allocator, so it has to be released by the matching call
// and not by delete.
void NavigationWorld::QueryDeleter::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

// The worker shares its job with the main thread: it reads the inputs and writes only `result`, then
// `finished`; the main thread reads the result after it has seen `finished` and joined the worker. The
// job is shared so that a worker let go when its world goes (see ~NavigationWorld) keeps what it reads.
struct NavigationWorld::BackgroundBuild {
    struct Job {
        NavMeshGeometry geometry;
        NavMeshBuildSettings settings;
        std::string owner;
        NavMeshBuildResult result;
        std::atomic<bool> finished{false};
        std::atomic<bool> cancel{false};
    };
    const NavMeshSurface* surface;
    std::function<void(NavMeshBuildResult)> done;
    std::shared_ptr<Job> job = std::make_shared<Job>();
    std::thread worker;
};

// The buffers get their full size once, with three floats per corner (258 * 3 = 774), so searches
// do not resize them. The query is null if Detour cannot allocate it; Install tests for that
// before it accepts a mesh.
NavigationWorld::NavigationWorld()
    : _query(dtAllocNavMeshQuery()), _filter(std::make_unique<dtQueryFilter>()),
      _pathBuffer(kMaxPathPolygons), _cornerBuffer(static_cast<std::size_t>(kMaxPathCorners) * 3),
      _engine(Engine::Current()) {}

NavigationWorld::~NavigationWorld() {
    // Builds nobody will take stop at their next step. A worker still inside one of Recast's steps (the
    // longest takes tens of milliseconds) is let go rather than waited for, so that an engine going, and
    // a program quitting, do not wait on it: it holds its job, touches nothing else, and frees the job when
    // it ends. The callbacks belong to the main thread and go here.
    for (auto& b : _builds) {
        b->job->cancel.store(true, std::memory_order_relaxed);
        b->done = nullptr;
        if (b->job->finished.load(std::memory_order_acquire))
            b->worker.join();
        else
            b->worker.detach();
    }
}

void NavigationWorld::StartBuild(const NavMeshSurface& surface, NavMeshGeometry geometry,
                                 const NavMeshBuildSettings& settings,
                                 std::function<void(NavMeshBuildResult)> done) {
    StopBuild(surface);
    if (!_finishHooked && _engine) {
        // The hook goes with the engine's hooks, with the one that holds this world; it never runs after.
        _engine->AddStageHook(Engine::Stage::AfterLateUpdate, [this](const FrameTime&) { FinishBuilds(); });
        _finishHooked = true;
    }
    auto build = std::make_unique<BackgroundBuild>();
    build->surface = &surface;
    build->job->geometry = std::move(geometry);
    build->job->settings = settings;
    build->job->owner = surface.gameObject().name();
    build->done = std::move(done);
    build->worker = std::thread([job = build->job] {
        job->result = NavMeshBuilder::Build(job->geometry, job->settings, job->owner, &job->cancel);
        job->finished.store(true, std::memory_order_release);
    });
    _builds.push_back(std::move(build));
}

void NavigationWorld::StopBuild(const NavMeshSurface& surface) {
    for (auto& b : _builds)
        if (b->surface == &surface) b->job->cancel.store(true, std::memory_order_relaxed);
}

void NavigationWorld::SetBuildsEndInTheirFrame(bool value) {
    buildsEndInTheirFrame = value;
}

void NavigationWorld::FinishBuilds() {
    if (_builds.empty()) return;
    // Taken out first: a caller's `done` may start the next build.
    std::vector<std::unique_ptr<BackgroundBuild>> finished;
    for (auto it = _builds.begin(); it != _builds.end();) {
        if (!buildsEndInTheirFrame && !(*it)->job->finished.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        (*it)->worker.join();
        finished.push_back(std::move(*it));
        it = _builds.erase(it);
    }
    for (auto& b : finished)
        b->done(std::move(b->job->result));
}

void NavigationWorld::Run(const FrameTime& frame) {
    float dt = frame.deltaTime;
    // Moving an agent runs no game code, so the list cannot change under the loop.
    for (NavMeshAgent* agent : _agents)
        if (agent->isActiveAndEnabled()) agent->Step(*this, dt);
}

// Keeps only pointers: the surface owns the data and must keep it alive until another mesh is
// installed or this one is uninstalled.
void NavigationWorld::Install(const NavMeshSurface& surface, const NavMeshData& data) {
    if (!_query || dtStatusFailed(_query->init(&data.mesh(), kMaxSearchNodes))) {
        Debug::LogError("Navigation: out of memory for path searches; the new navigation mesh is not used");
        return;
    }
    // Switched before the agents are told, so an agent that asks this world from OnMeshChanged
    // already meets the new mesh.
    _surface = &surface;
    _data = &data;
    for (NavMeshAgent* agent : _agents)
        agent->OnMeshChanged(*this);
}

void NavigationWorld::Uninstall(const NavMeshSurface& surface) {
    // If A installs and then B, disabling A must leave B's mesh in place.
    if (_surface != &surface) return;
    _surface = nullptr;
    _data = nullptr;
    for (NavMeshAgent* agent : _agents)
        agent->OnMeshChanged(*this);
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    // A second entry for the same agent would make Run step it twice a frame.
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) _agents.push_back(&agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    std::erase(_agents, &agent);
}

NavStatus NavigationWorld::FindNearest(Vector3 point, Vector3 halfExtents, NavPolyRef& ref,
                                       Vector3& nearest) const {
    ref = 0;
    if (!HasMesh()) return NavStatus::Failure(NavStatus::NoMesh);
    if (!Finite(point)) return NavStatus::Failure(NavStatus::BadInput);
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float found[3];
    // The point goes to a local array first, so on failure `nearest` keeps the value the caller
    // had in it.
    NavStatus status = FromDetour(_query->findNearestPoly(center, extents, _filter.get(), &ref, found));
    if (!status) return status;
    // Detour succeeds with no polygon when none is in the box.
    if (ref == 0) return NavStatus::Failure(NavStatus::OffMesh);
    nearest = {found[0], found[1], found[2]};
    return status;
}

NavStatus NavigationWorld::SearchPath(NavPolyRef startRef, const float* start, NavPolyRef endRef, float* end,
                                      int& count) {
    count = 0;
    if (!HasMesh()) return NavStatus::Failure(NavStatus::NoMesh);
    // Running out of nodes or of buffer still counts as success in Detour: the buffer then holds
    // the corridor's first polygons, counted from the start.
    NavStatus status = FromDetour(_query->findPath(startRef, endRef, start, end, _filter.get(),
                                                   _pathBuffer.data(), &count, kMaxPathPolygons));
    if (!status) return status;
    // An empty corridor has no last polygon, and the index count - 1 below would be -1.
    if (count == 0) return NavStatus::Failure(NavStatus::OffMesh);
    // A path cut at the corridor's length stops short of the end as well.
    if (status.Has(NavStatus::PathTooLong)) status = status.With(NavStatus::Partial);
    // A partial path ends at the reachable point nearest the asked end.
    if (status.Has(NavStatus::Partial))
        _query->closestPointOnPoly(_pathBuffer[static_cast<std::size_t>(count - 1)], end, end, nullptr);
    return status;
}

NavStatus NavigationWorld::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
    // Cleared ahead of the checks, so a failed query does not leave an earlier path's corners
    // behind.
    path.ClearCorners();
    if (!HasMesh()) return NavStatus::Failure(NavStatus::NoMesh);
    if (!Finite(from) || !Finite(to)) {
        Debug::LogError("NavMesh.CalculatePath: an end point is not a finite number");
        return NavStatus::Failure(NavStatus::BadInput);
    }
    NavPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    // Each end has its own search box. The path runs between the snapped points, not the ones
    // passed in.
    if (NavStatus found = FindNearest(from, NavMesh::kStartSearch, startRef, start); !found) return found;
    if (NavStatus found = FindNearest(to, NavMesh::kEndSearch, endRef, end); !found) return found;
    const float s[3] = {start.x, start.y, start.z};
    // Not const, because SearchPath moves it when the path is partial; the corners are then pulled
    // towards the moved end.
    float e[3] = {end.x, end.y, end.z};
    int count = 0;
    NavStatus status = SearchPath(startRef, s, endRef, e, count);
    if (!status) return status;
    int corners = 0;
    NavStatus pulled = FromDetour(_query->findStraightPath(
        s, e, _pathBuffer.data(), count, _cornerBuffer.data(), nullptr, nullptr, &corners, kMaxPathCorners));
    if (!pulled) return pulled;
    if (corners == 0) return NavStatus::Failure(NavStatus::OffMesh);
    for (int i = 0; i < corners; ++i) {
        const float* c = &_cornerBuffer[static_cast<std::size_t>(i) * 3];
        path._corners.push_back({c[0], c[1], c[2]});
    }
    path._status =
        status.Has(NavStatus::Partial) ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    // The search's own status is returned, so details such as OutOfNodes reach the caller, while
    // the path itself records just complete or partial.
    return status;
}

// Infinity stands for a path that cannot be measured, so it loses any comparison with a measured
// one. For corners (0,0,0), (3,0,0) and (3,0,4), with the first and last as start and end, the sum
// is 0 + 3 + 4 + 0 = 7.
float NavigationWorld::PathLength(const float* start, const float* end, const NavPolyRef* polygons,
                                  int count) {
    int corners = 0;
    if (!HasMesh() || count == 0 ||
        dtStatusFailed(_query->findStraightPath(start, end, polygons, count, _cornerBuffer.data(), nullptr,
                                                nullptr, &corners, kMaxPathCorners)))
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

NavStatus NavigationWorld::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) const {
    hit = {};
    if (!HasMesh()) return NavStatus::Failure(NavStatus::NoMesh);
    // The negated comparison also refuses NaN, which fails every >= test. A distance of 0 is
    // accepted.
    if (!Finite(point) || !(maxDistance >= 0) || !std::isfinite(maxDistance)) {
        Debug::LogError("NavMesh.SamplePosition: the point or the distance is not usable");
        return NavStatus::Failure(NavStatus::BadInput);
    }
    NavPolyRef ref = 0;
    Vector3 nearest;
    NavStatus found = FindNearest(point, {maxDistance, maxDistance, maxDistance}, ref, nearest);
    if (!found) return found;
    // The search box reaches further than the distance at its corners.
    float d = Vector3::Distance(point, nearest);
    // With a distance of 2, a mesh point offset by (2, 0, 2) is inside the box but about 2.83
    // away, so it is refused.
    if (d > maxDistance) return NavStatus::Failure(NavStatus::OffMesh);
    hit = {nearest, d, true};
    return found;
}

} // namespace engine
