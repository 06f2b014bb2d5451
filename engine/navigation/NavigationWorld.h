#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/PerEngine.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavStatus.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshAgent;
class NavMeshData;
class NavMeshGeometry;
struct NavMeshBuildResult;
struct NavMeshBuildSettings;
class NavMeshPath;
class NavMeshSurface;
struct NavMeshHit;

// A polygon of the mesh (Detour's reference type, checked in the .cpp).
using NavPolyRef = unsigned int;

// The navigation of one engine (see PerEngine), made when its first surface or agent is enabled: the one
// installed mesh with its query, and the enabled agents, which it moves after the scheduler.
class NavigationWorld : public PerEngine<NavigationWorld> {
public:
    static constexpr Engine::Stage kStage = Engine::Stage::AfterScheduler;
    // Longest corridor of polygons a path keeps; longer paths end early as partial ones.
    static constexpr int kMaxPathPolygons = 256;

    NavigationWorld();
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // Moves every enabled agent by this frame's scaled time.
    void Run(const FrameTime& frame);

    // Makes the surface's mesh the one agents walk and queries search; agents move onto it.
    void Install(const NavMeshSurface& surface, const NavMeshData& data);
    // Drops the surface's mesh if it is the installed one; agents are then off the mesh.
    void Uninstall(const NavMeshSurface& surface);
    bool HasMesh() const { return _data != nullptr; }
    const NavMeshSurface* installedSurface() const { return _surface; }

    // Builds a mesh on a worker thread for `surface`, stopping the one it has running; `done` runs on the
    // main thread between two frames (after the late update) with the result. When the world goes first, the
    // build is stopped and its thread joined, and `done` never runs.
    void StartBuild(const NavMeshSurface& surface, NavMeshGeometry geometry,
                    const NavMeshBuildSettings& settings, std::function<void(NavMeshBuildResult)> done);
    // Stops the surface's running build at its next step (its `done` still runs).
    void StopBuild(const NavMeshSurface& surface);
    // A background build is under way: agents off the mesh wait for its mesh.
    bool IsBuilding() const { return !_builds.empty(); }
    // While set (for every engine of the process), a background build is waited for at the end of the frame
    // that started it, so its mesh is in at a frame that does not hang on the machine's speed: for runs that
    // step a fixed time as fast as they can, whose game time runs ahead of the worker.
    static void SetBuildsEndInTheirFrame(bool value);

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    // The mesh point nearest to `point` inside the box of half size `halfExtents` around it: its polygon
    // `ref` (out, 0 on failure) and the point `nearest` (out).
    NavStatus FindNearest(Vector3 point, Vector3 halfExtents, NavPolyRef& ref, Vector3& nearest) const;
    // Searches the polygons from `start` on `startRef` to `end` on `endRef` into pathBuffer(), `count` (out)
    // of them. On a partial path (Partial) `end` (in, out) moves to the reachable point nearest it.
    NavStatus SearchPath(NavPolyRef startRef, const float* start, NavPolyRef endRef, float* end, int& count);
    NavStatus CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
    NavStatus SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) const;
    // Length of the straight path from `start` to `end` through a corridor of polygons.
    float PathLength(const float* start, const float* end, const NavPolyRef* polygons, int count);

    // For agents: the query on the installed mesh (only with HasMesh), its filter and a polygon buffer of
    // kMaxPathPolygons shared by all path searches of the frame.
    dtNavMeshQuery& query() const { return *_query; }
    const dtQueryFilter& filter() const { return *_filter; }
    NavPolyRef* pathBuffer() { return _pathBuffer.data(); }

private:
    struct BackgroundBuild;
    // Hands every finished background build to its caller.
    void FinishBuilds();

    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };

    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    std::unique_ptr<dtQueryFilter> _filter;
    const NavMeshSurface* _surface = nullptr;
    const NavMeshData* _data = nullptr;
    std::vector<NavMeshAgent*> _agents;
    std::vector<NavPolyRef> _pathBuffer;
    std::vector<float> _cornerBuffer;
    std::vector<std::unique_ptr<BackgroundBuild>> _builds;
    Engine* _engine;
    bool _finishHooked = false;
};

} // namespace engine
