#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class NavMeshData;
class NavMeshGeometry;

// The agent a mesh is built for and the voxel size it is built at (metres and degrees).
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float voxelSize = 1.0f / 6.0f;
};

// What a build gives: the mesh, or why there is none. A build may run off the main thread, so it logs
// nothing itself; its lines (naming the owner) are for the caller to log.
struct NavMeshBuildResult {
    std::unique_ptr<NavMeshData> data;
    // A progress line worth logging (the voxels were enlarged), or empty.
    std::string note;
    // Why no mesh came out; empty when one did or when the build was cancelled.
    std::string error;
};

// Voxelises the geometry and turns what the agent can walk into one navigation mesh tile. Reads only its
// arguments, so it may run on any thread. When `cancel` is given and set, the build stops at its next step
// with no mesh and no error.
class NavMeshBuilder {
public:
    static NavMeshBuildResult Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                    std::string_view owner, const std::atomic<bool>* cancel = nullptr);
};

} // namespace engine
