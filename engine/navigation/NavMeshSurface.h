#pragma once
#include <memory>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshData;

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
    // mesh then stays.
    bool Build();
    bool HasMesh() const { return _data != nullptr; }
    int polygonCount() const;

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(Fields<NavMeshSurface>& f);

private:
    std::unique_ptr<NavMeshData> _data;
};

} // namespace engine
