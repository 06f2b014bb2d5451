#pragma once
#include <cstdint>
#include <memory>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshData;
class NavMeshGeometry;
struct NavMeshBuildResult;
struct NavMeshBuildSettings;

// Builds the navigation mesh at run time from the scene's flagged geometry (NavMeshSource) for one size
// of agent. While it is enabled on an active object its last built mesh is the engine's navigation mesh
// (one at a time: the surface that installed last wins); disabling it takes the mesh away.
class NavMeshSurface : public Component {
public:
    // The agent the mesh is for, in metres and degrees: walkable ground keeps agentRadius from walls and
    // obstacles, needs agentHeight of clearance, may step up agentMaxClimb and slope up to agentMaxSlope.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // Edge of a voxel; smaller is finer and slower to build.
    float voxelSize = 1.0f / 6.0f;

    NavMeshSurface();
    ~NavMeshSurface() override;

    // Builds from the flagged geometry as it stands now and installs the result, keeping the agents (they
    // move onto the new mesh). False, with an error line, when nothing walkable comes out; the previous
    // mesh then stays. Blocks for the whole build: for tools and tests (the game builds in the background).
    bool Build();
    // Gathers the flagged geometry now and builds from it on a worker thread; the finished mesh is installed
    // between two frames, as Build would install it. Until then the previous mesh serves; with none, agents
    // wait off the mesh and queries fail with NavStatus::NoMesh. False, with an error line, when nothing
    // walkable is flagged; a failure found later is logged when the build ends. A later build, in the
    // background or not, replaces one still running.
    bool BuildInBackground();
    // A background build is under way.
    bool IsBuilding() const { return _building; }
    bool HasMesh() const { return _data != nullptr; }
    int polygonCount() const;

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(Fields<NavMeshSurface>& f);

private:
    // The settings checked (out-of-range ones reported and replaced) and the geometry gathered now.
    void Prepare(NavMeshBuildSettings& settings, NavMeshGeometry& geometry) const;
    // Logs what the build said and installs its mesh, if it made one.
    bool Finish(NavMeshBuildResult result);

    std::unique_ptr<NavMeshData> _data;
    // Counts the builds started; a background build applies only if none started after it.
    std::uint64_t _builds = 0;
    bool _building = false;
};

} // namespace engine
