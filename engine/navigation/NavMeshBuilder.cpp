#include "engine/navigation/NavMeshBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshGeometry.h"

namespace engine {

namespace {

// Polygons the agents may cross carry this flag; the query filter asks for it.
constexpr unsigned short kWalkFlag = 1;
// Keeps a stray far-away source from asking for gigabytes of voxels: beyond this the voxels grow.
constexpr double kMaxGridCells = 2048.0 * 2048.0;
// Triangles are voxelised in chunks covering about this many cells, so that a cancelled build stops soon.
constexpr double kCellsPerChunk = 16384.0;

struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastDeleter>;

std::string Owner(std::string_view owner) {
    return "NavMeshSurface '" + std::string(owner) + "': ";
}

} // namespace

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s,
                                         std::string_view owner, const std::atomic<bool>* cancel) {
    NavMeshBuildResult out;
    auto fail = [&](std::string why) {
        out.error = Owner(owner) + why;
        return std::move(out);
    };
    // Checked between the steps; the longest (the regions) takes some 20 ms for the game's level.
    auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    if (!geometry.HasWalkable())
        return fail("no walkable geometry is flagged; the navigation mesh was not built");

    rcConfig cfg{};
    cfg.cs = s.voxelSize;
    Vector3 lo = geometry.boundsMin(), hi = geometry.boundsMax();
    double cells = std::ceil((hi.x - lo.x) / cfg.cs) * std::ceil((hi.z - lo.z) / cfg.cs);
    if (cells > kMaxGridCells) {
        cfg.cs *= static_cast<float>(std::sqrt(cells / kMaxGridCells));
        out.note = (Owner(owner) + "the flagged geometry spans " + std::to_string(hi.x - lo.x) + " x " +
                    std::to_string(hi.z - lo.z) + " m; voxels enlarged to " + std::to_string(cfg.cs) + " m");
    }
    // Surfaces come out up to one voxel height above the geometry; a flat voxel keeps agents close to it.
    cfg.ch = cfg.cs * 0.25f;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    const float bmin[3] = {lo.x, lo.y, lo.z};
    // Headroom above the highest surface, so its clearance is measured like any other.
    const float bmax[3] = {hi.x, hi.y + s.agentHeight, hi.z};
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory for the voxel grid");

    const std::vector<float>& verts = geometry.vertices();
    const int vertCount = static_cast<int>(verts.size() / 3);
    // Ground: walkable where it faces up no steeper than the slope limit.
    const std::vector<int>& ground = geometry.walkableTriangles();
    const int groundCount = static_cast<int>(ground.size() / 3);
    std::vector<unsigned char> areas(static_cast<std::size_t>(groundCount), RC_NULL_AREA);
    const float minUp = std::cos(cfg.walkableSlopeAngle * Mathf::Deg2Rad);
    for (int i = 0; i < groundCount; ++i) {
        const float* a = &verts[static_cast<std::size_t>(ground[i * 3 + 0]) * 3];
        const float* b = &verts[static_cast<std::size_t>(ground[i * 3 + 1]) * 3];
        const float* c = &verts[static_cast<std::size_t>(ground[i * 3 + 2]) * 3];
        Vector3 n =
            Vector3::Cross({b[0] - a[0], b[1] - a[1], b[2] - a[2]}, {c[0] - a[0], c[1] - a[1], c[2] - a[2]});
        if (n.Normalized().y > minUp) areas[static_cast<std::size_t>(i)] = RC_WALKABLE_AREA;
    }
    // In their order, a chunk at a time (the same voxels as one call); false when it failed or was cancelled.
    bool stopped = false;
    auto rasterize = [&](const std::vector<int>& tris, int count, int mergeThreshold) {
        const double cellArea = static_cast<double>(cfg.cs) * cfg.cs;
        for (int first = 0; first < count;) {
            int end = first;
            for (double covered = 0; end < count && covered < kCellsPerChunk; ++end) {
                float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
                for (int k = 0; k < 3; ++k) {
                    const float* v = &verts[static_cast<std::size_t>(tris[end * 3 + k]) * 3];
                    x0 = std::min(x0, v[0]), x1 = std::max(x1, v[0]), z0 = std::min(z0, v[2]),
                    z1 = std::max(z1, v[2]);
                }
                covered += (x1 - x0) * (z1 - z0) / cellArea;
            }
            if (!rcRasterizeTriangles(
                    &ctx, verts.data(), vertCount, &tris[static_cast<std::size_t>(first) * 3],
                    &areas[static_cast<std::size_t>(first)], end - first, *solid, mergeThreshold))
                return false;
            first = end;
            if (cancelled()) return !(stopped = true);
        }
        return true;
    };
    bool ok = rasterize(ground, groundCount, cfg.walkableClimb);
    // Obstacles after the ground and with no merge threshold: a surface of one lying within a step of the
    // ground's would otherwise take the ground's walkable mark (a mat a few centimetres thick).
    const std::vector<int>& obstacles = geometry.obstacleTriangles();
    const int obstacleCount = static_cast<int>(obstacles.size() / 3);
    if (ok && obstacleCount > 0) {
        areas.assign(static_cast<std::size_t>(obstacleCount), RC_NULL_AREA);
        ok = rasterize(obstacles, obstacleCount, 0);
    }
    if (stopped) return out;
    if (!ok) return fail("could not voxelise the flagged geometry");

    // The low-hanging-obstacle filter is left out: it would make the top of any obstacle lower than a step
    // walkable.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    if (cancelled()) return out;
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    if (cancelled()) return out;

    RecastPtr<rcCompactHeightfield> open(rcAllocCompactHeightfield());
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    ok = open && contours && polys && detail &&
         rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *open);
    solid.reset();
    if (ok && cancelled()) return out;
    ok = ok && rcErodeWalkableArea(&ctx, cfg.walkableRadius, *open);
    if (ok && cancelled()) return out;
    ok = ok && rcBuildDistanceField(&ctx, *open);
    if (ok && cancelled()) return out;
    ok = ok && rcBuildRegions(&ctx, *open, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    if (ok && cancelled()) return out;
    ok = ok && rcBuildContours(&ctx, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
         rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys);
    if (ok && cancelled()) return out;
    ok = ok &&
         rcBuildPolyMeshDetail(&ctx, *polys, *open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
    if (!ok) return fail("building the polygons failed");
    if (polys->npolys == 0)
        return fail("nothing is walkable for an agent of radius " + std::to_string(s.agentRadius) +
                    " and height " + std::to_string(s.agentHeight) + "; the navigation mesh was not built");
    if (polys->nverts >= 0xffff)
        return fail("the mesh has too many vertices for one tile (" + std::to_string(polys->nverts) +
                    "); raise voxelSize");
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        polys->areas[i] = 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("could not pack the navigation mesh");
    RecastPtr<dtNavMesh> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("could not load the navigation mesh");
    }
    out.data = std::make_unique<NavMeshData>(mesh.release(), polys->npolys);
    return out;
}

} // namespace engine
