/*
 * Runs world triangles through Recast's voxel pipeline and packs the outcome into one Detour mesh.
 * Settings are checked first, lengths are then turned into cell counts, and each stage reads what
 * the stage before it produced, so their order is fixed. Intermediate results sit in unique_ptrs
 * with Recast's own free functions, which lets any step return null without leaking. On success
 * the caller owns the mesh.
 */
#include "engine/nav/detail/recast_build.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace eng::nav_detail {
namespace {

// Recast's complaints go to our log.
class BuildContext : public rcContext {
 protected:
  // Only errors are passed on; Recast's warnings and progress messages are dropped. The text is
  // copied by its given length.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) LogError("NavMesh build: " + std::string(msg, static_cast<size_t>(len)));
  }
};

struct FreeHeightfield {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Detour's default query filter accepts a polygon only if it shares at least one flag bit with the
// filter, so walkable polygons need a flag other than zero.
constexpr unsigned short kWalkFlag = 1;

// Cell sizes must be above zero because they are divided by later. Agent radius and climb may be
// zero, which means no erosion and no steps. A NaN in any compared field fails too, since its
// comparisons are false.
bool SettingsValid(const NavMeshSettings& s) {
  const bool ok = s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentRadius >= 0.0f && s.agentHeight > 0.0f &&
                  s.maxClimb >= 0.0f && s.maxSlope > 0.0f && s.maxSlope < 90.0f && s.maxAgents > 0 &&
                  s.maxAgentRadius > 0.0f;
  if (!ok)
    LogError("NavMesh build: settings out of range (cell sizes, agent height, agent count and largest radius "
             "must be positive, slope between 0 and 90 degrees)");
  return ok;
}

}  // namespace

dtNavMesh* BuildDetourMesh(const NavGeometry& geometry, const NavMeshSettings& s) {
  if (!SettingsValid(s)) return nullptr;
  if (geometry.empty()) {
    LogError("NavMesh build: no geometry to build from");
    return nullptr;
  }
  BuildContext ctx;
  const float* verts = &geometry.vertices[0].x;
  const int nverts = static_cast<int>(geometry.vertices.size());
  const int ntris = static_cast<int>(geometry.indices.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Rounding goes against the agent each time: height and radius up, climb down. With 0.25 high
  // and 0.3 wide cells, a height of 1.8 gives 7.2, so 8 cells; a climb of 0.4 gives 1.6, so 1; a
  // radius of 0.5 gives 1.67, so 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // Contour edges are split at about 12 world units whatever the cell size: 48 cells when a cell
  // is 0.25 wide.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // minRegionSize is the side of a square, while Recast wants an area in cells: a size of 2 with
  // 0.25 cells is 8 cells a side, so 64. The merge area below is a fixed 400 cells and so covers
  // less ground as cells shrink.
  const int regionCells = static_cast<int>(s.minRegionSize / cfg.cs);
  cfg.minRegionArea = regionCells * regionCells;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  // Recast rounds surface heights up to whole cells above the lowest point; starting the grid
  // just under a cell below it puts the lowest ground (where agents mostly walk) at its true height.
  cfg.bmin[1] -= cfg.ch * 0.99f;
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Detour keeps vertex coordinates in 16 bits per tile.
  if (cfg.width <= 0 || cfg.height <= 0 || cfg.width > 4096 || cfg.height > 4096) {
    LogError("NavMesh build: the world spans " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
             " cells; use a larger cell size (at most 4096 cells a side)");
    return nullptr;
  }

  std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return nullptr;
  // Every triangle starts as not walkable, and the call below marks only those facing up within
  // the slope limit. Steep and downward faces are still rasterized, so they block.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, geometry.indices.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, geometry.indices.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb))
    return nullptr;
  // This filter can make low obstacles walkable again, so it has to run before the next two, which
  // take away ledges and spans without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
  // The compact field has its own copy of the spans, so the larger voxel grid can go before the
  // remaining stages allocate.
  solid.reset();
  // Buildings are solid: nothing inside or on top of them is walkable. Marked before erosion so
  // the surface keeps the agent radius away from their walls.
  for (const NavGeometry::Solid& box : geometry.solids) {
    // Recast takes the outline as x, y, z triples and the vertical range separately. A box from 0
    // to 5 with climb 0.4 and agent height 1.8 clears everything from -0.4 to 6.8, which includes
    // a roof rounded up to the next cell.
    const float poly[12] = {box.footprint[0].x, box.minY, box.footprint[0].z, box.footprint[1].x, box.minY,
                            box.footprint[1].z, box.footprint[2].x, box.minY, box.footprint[2].z,
                            box.footprint[3].x, box.minY, box.footprint[3].z};
    rcMarkConvexPolyArea(&ctx, poly, 4, box.minY - s.maxClimb, box.maxY + s.agentHeight, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
  // rcBuildRegions grows its regions from this distance field, so it must exist first and must be
  // computed after the erosion.
  if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

  std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return nullptr;
  std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
  if (pmesh->npolys == 0) {
    LogError("NavMesh build: no walkable surface in the geometry (is there a ground wider than the agents?)");
    return nullptr;
  }
  std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return nullptr;
  // Polygons refer to vertices by 16-bit index and Detour refuses counts from 0xffff up. Checking
  // here lets the log name the cause.
  if (pmesh->nverts >= 0xffff) {
    LogError("NavMesh build: " + std::to_string(pmesh->nverts) + " surface vertices, more than one mesh holds");
    return nullptr;
  }
  // Recast leaves all flags at zero, and without this step path queries would find no polygon.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  // Zeroed fields mean no off-mesh links and tile position 0, 0. The walkable sizes below are in
  // world units, unlike the cell counts in cfg.
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    LogError("NavMesh build: Detour could not pack the surface");
    return nullptr;
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands the buffer to the mesh once init succeeds, so it must not be freed
  // here after that.
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    LogError("NavMesh build: Detour could not load the surface");
    dtFreeNavMesh(mesh);
    dtFree(data);  // a mesh that failed to take the data does not own it
    return nullptr;
  }
  return mesh;
}

}  // namespace eng::nav_detail
