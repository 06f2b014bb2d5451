/*
 * Turns a surface's settings and the scene's flagged geometry into a mesh and hands that mesh to
 * the NavigationWorld. Build and BuildInBackground both gather their input through Prepare and
 * pass the outcome to Finish, either at once or from the callback the world runs when a worker is
 * done. The surface owns the mesh and the world keeps only a pointer to it, so the order of
 * installing and freeing matters. The build counter lets a late callback see that a newer build
 * has replaced it.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <cmath>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshSurface);

void NavMeshSurface::DeclareFields(Fields<NavMeshSurface>& f) {
    NavMeshBuildSettings d;
    f.Field("agentRadius", &NavMeshSurface::agentRadius, d.agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight, d.agentHeight)
        .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb, d.agentMaxClimb)
        .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope, d.agentMaxSlope)
        .Field("voxelSize", &NavMeshSurface::voxelSize, d.voxelSize);
}

// Defined here, where NavMeshData is a complete type: the header only declares it, which is not
// enough for the unique_ptr member.
NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() {
    // Nobody takes what a running build would make.
    if (NavigationWorld* world = NavigationWorld::Find()) world->StopBuild(*this);
}

namespace {

// A setting outside its range is reported and built with its default.
void Check(const std::string& owner, const char* name, float& value, float lo, float hi, float fallback,
           bool includeLo) {
    // The upper bound is excluded, so a slope of 90 falls back to the default. A value of 0 passes
    // for climb and slope, but not for radius, height or voxel size.
    bool ok = std::isfinite(value) && (includeLo ? value >= lo : value > lo) && value < hi;
    if (ok) return;
    Debug::LogError("NavMeshSurface '" + owner + "': " + name + " " + std::to_string(value) +
                    " is out of range; using " + std::to_string(fallback));
    value = fallback;
}

} // namespace

void NavMeshSurface::Prepare(NavMeshBuildSettings& s, NavMeshGeometry& geometry) const {
    const std::string& owner = gameObject().name();
    // Check corrects this copy only. The component's own fields keep a bad value, so the next
    // build reports it again.
    s = {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, voxelSize};
    NavMeshBuildSettings d;
    Check(owner, "agentRadius", s.agentRadius, 0, 1e3f, d.agentRadius, false);
    Check(owner, "agentHeight", s.agentHeight, 0, 1e3f, d.agentHeight, false);
    Check(owner, "agentMaxClimb", s.agentMaxClimb, 0, 1e3f, d.agentMaxClimb, true);
    Check(owner, "agentMaxSlope", s.agentMaxSlope, 0, 90, d.agentMaxSlope, true);
    Check(owner, "voxelSize", s.voxelSize, 0, 1e3f, d.voxelSize, false);
    geometry = NavMeshGeometry::Gather(gameObject().scene());
}

bool NavMeshSurface::Build() {
    // Whatever is still building in the background is older than this: stop it, its result goes unused.
    if (_building)
        if (NavigationWorld* world = NavigationWorld::Find()) world->StopBuild(*this);
    // The new number makes the callback of a stopped build return early, before it would clear the
    // flag, so the flag is cleared here.
    ++_builds;
    _building = false;
    NavMeshBuildSettings settings;
    NavMeshGeometry geometry;
    Prepare(settings, geometry);
    return Finish(NavMeshBuilder::Build(geometry, settings, gameObject().name()));
}

bool NavMeshSurface::BuildInBackground() {
    NavMeshBuildSettings settings;
    NavMeshGeometry geometry;
    Prepare(settings, geometry);
    // Without flagged ground the builder is called right here, so the caller learns of the failure
    // from the return value.
    if (!geometry.HasWalkable())
        return Finish(NavMeshBuilder::Build(geometry, settings, gameObject().name()));
    NavigationWorld* world = NavigationWorld::Get();
    if (!world) return Build();
    std::uint64_t build = ++_builds;
    _building = true;
    // A stopped build still calls back, perhaps after this component is gone, so the callback
    // holds a Ref and its build number instead of a bare pointer.
    Ref<NavMeshSurface> self(this);
    world->StartBuild(*this, std::move(geometry), settings, [self, build](NavMeshBuildResult result) {
        NavMeshSurface* surface = self.Get();
        // If build 3 is running and Build starts number 4, the result of 3 is dropped here.
        if (!surface || surface->_builds != build) return;
        surface->_building = false;
        surface->Finish(std::move(result));
    });
    return true;
}

bool NavMeshSurface::Finish(NavMeshBuildResult result) {
    if (!result.note.empty()) Debug::Log(result.note);
    // A build without a mesh leaves the previous one owned and installed.
    if (!result.data) {
        if (!result.error.empty()) Debug::LogError(result.error);
        return false;
    }
    // The old mesh goes only after the agents have moved onto the new one.
    std::unique_ptr<NavMeshData> old = std::move(_data);
    _data = std::move(result.data);
    // A disabled surface just keeps the new mesh; OnEnable installs it later.
    if (isActiveAndEnabled())
        if (NavigationWorld* world = NavigationWorld::Get()) world->Install(*this, *_data);
    return true;
}

int NavMeshSurface::polygonCount() const {
    return _data ? _data->polygonCount() : 0;
}

void NavMeshSurface::OnEnable() {
    if (!_data) return;
    if (NavigationWorld* world = NavigationWorld::Get()) world->Install(*this, *_data);
}

// The mesh stays owned by the surface, so enabling it again needs no new build.
void NavMeshSurface::OnDisable() {
    if (NavigationWorld* world = NavigationWorld::Find()) world->Uninstall(*this);
}

} // namespace engine
