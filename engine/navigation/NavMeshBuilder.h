#pragma once
#include <memory>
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

// Voxelises the geometry and turns what the agent can walk into one navigation mesh tile.
class NavMeshBuilder {
public:
    // Null, with an error line naming `owner`, when no walkable polygon comes out.
    static std::unique_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                              std::string_view owner);
};

} // namespace engine
