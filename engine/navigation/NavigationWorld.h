#pragma once
#include <memory>
#include <vector>

#include "engine/PerEngine.h"
#include "engine/math/Vector.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshAgent;
class NavMeshData;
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

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    // The mesh point nearest to `point` inside the box of half size `halfExtents` around it.
    bool FindNearest(Vector3 point, Vector3 halfExtents, NavPolyRef& ref, Vector3& nearest) const;
    bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
    bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) const;
    // Length of the straight path from `start` to `end` through a corridor of polygons.
    float PathLength(const float* start, const float* end, const NavPolyRef* polygons, int count);

    // For agents: the query on the installed mesh (only with HasMesh), its filter and a polygon buffer of
    // kMaxPathPolygons shared by all path searches of the frame.
    dtNavMeshQuery& query() const { return *_query; }
    const dtQueryFilter& filter() const { return *_filter; }
    NavPolyRef* pathBuffer() { return _pathBuffer.data(); }

private:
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
};

} // namespace engine
