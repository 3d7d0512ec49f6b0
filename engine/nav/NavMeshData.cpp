/*
 * Turns loose triangles into a Detour mesh of one tile by running the Recast stages in a fixed
 * order: voxelise, filter, compact, erode, split into regions, trace contours, make polygons, add
 * height detail and pack. Each stage reads what an earlier one left, so moving one changes or
 * breaks the result. A stage that fails writes its reason to error and returns null, while the
 * smart pointers release whatever was already built. Success leaves error untouched, so the
 * returned pointer is what tells the two apart.
 */
#include "engine/nav/NavMeshData.h"

#include <cmath>
#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace engine {

namespace {

// Every walkable polygon gets this flag; the query filter includes it.
constexpr unsigned short kWalkableFlag = 1;

// Recast's objects come from its own allocators, so each owner below pairs its type with the
// matching rcFree function instead of delete. That lets build() return from any stage without
// cleaning up by hand.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
};
struct ContourDeleter {
  void operator()(rcContourSet* set) const { rcFreeContourSet(set); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* mesh) const { rcFreePolyMesh(mesh); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* mesh) const { rcFreePolyMeshDetail(mesh); }
};

// Zero is accepted for the agent's sizes and slope but not for the two cell sizes, which build()
// divides by. NaN and infinity are turned away because casting them to int for the config would be
// undefined. regionMinSize only has to be finite.
bool validSettings(const NavBuildSettings& s) {
  const float values[] = {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope};
  for (const float value : values) {
    if (!std::isfinite(value) || value < 0.0f) return false;
  }
  return s.cellSize > 0.0f && s.cellHeight > 0.0f && std::isfinite(s.regionMinSize);
}

}  // namespace

// mesh_ is still null when build() could not allocate the mesh; dtFreeNavMesh accepts that.
NavMeshData::~NavMeshData() { dtFreeNavMesh(mesh_); }

std::shared_ptr<const NavMeshData> NavMeshData::build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                                      std::string& error) {
  if (geometry.empty()) {
    error = "no static geometry to build a navigation mesh from";
    return nullptr;
  }
  if (!validSettings(settings)) {
    error = "navigation mesh settings must be finite and positive";
    return nullptr;
  }
  // False switches off Recast's own logging and timers, so the error string is the only report of
  // a failure.
  rcContext context(false);
  const float* verts = geometry.vertices().data();
  const int vertCount = geometry.vertexCount();
  const int* tris = geometry.triangles().data();
  const int triCount = geometry.triangleCount();

  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.agentMaxSlope;
  // Recast wants these in whole cells, and each is rounded to the stricter side: height and radius
  // up, climb down. With the defaults, 2.0 m of height is 20 cells, a 0.4 m radius is 2 cells, and
  // a climb of 0.45 m becomes 4 cells, so the steepest step accepted is 0.4 m.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  // A length in metres turned into cells: 60 at the default cell size of 0.2.
  config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
  config.maxSimplificationError = 1.3f;
  // Areas are divided by the area of one cell, not by its side: 2 square metres at 0.2 m cells is
  // about 50 cells, and the merge limit below about 500.
  config.minRegionArea = static_cast<int>(settings.regionMinSize / (config.cs * config.cs));
  config.mergeRegionArea = static_cast<int>(20.0f / (config.cs * config.cs));
  // Detour refuses to pack polygons with more corners than this, so Recast must not build larger
  // ones.
  config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  config.detailSampleDist = config.cs * 6.0f;
  config.detailSampleMaxError = config.ch * 1.0f;
  rcCalcBounds(verts, vertCount, config.bmin, config.bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  // One tile holds at most 65535 vertices; a grid this size would be a level far larger
  // than ours and is refused rather than built wrong.
  if (config.width <= 0 || config.height <= 0 || config.width > 4000 || config.height > 4000) {
    // At the default cell size the limit of 4000 cells is 800 m along either side; larger cells
    // stretch it.
    error = "navigation geometry spans " + std::to_string(config.width) + " x " + std::to_string(config.height) +
            " cells, more than one mesh tile holds";
    return nullptr;
  }

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                                     config.ch)) {
    error = "navigation mesh: cannot allocate the height field";
    return nullptr;
  }
  // All triangles start as unwalkable, and the marking call only changes those that are shallow
  // enough. Steep ones are still rasterised below, so they stand in the height field as obstacles
  // instead of vanishing.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, verts, vertCount, tris, triCount, areas.data());
  if (!rcRasterizeTriangles(&context, verts, vertCount, tris, areas.data(), triCount, *solid, config.walkableClimb)) {
    error = "navigation mesh: rasterising the geometry failed";
    return nullptr;
  }
  // The first filter can only add walkable spans, such as a kerb low enough to step onto; the next
  // two only take them away, at ledges and under low ceilings. Running it first means the spans it
  // adds are tested too.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
    error = "navigation mesh: building the compact height field failed";
    return nullptr;
  }
  // The compact field holds its own copy of what later stages need, so the larger voxel field is
  // released before they allocate.
  solid.reset();
  // Erosion comes first because the regions are built from the areas it leaves: it pulls the
  // walkable area back from walls by the agent's radius, so an agent's centre may go right up to
  // the mesh's edge. The regions then grow from the distance field, which must exist by that
  // point. The 0 is the border size, as a lone tile has no neighbours to overlap.
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact) || !rcBuildDistanceField(&context, *compact) ||
      !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
    error = "navigation mesh: building the regions failed";
    return nullptr;
  }
  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
    error = "navigation mesh: tracing the contours failed";
    return nullptr;
  }
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys)) {
    error = "navigation mesh: building the polygons failed";
    return nullptr;
  }
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  // Samples ground heights from the compact field, which therefore has to live until here. With
  // the defaults it samples every 1.2 m and tolerates 0.1 m of height error.
  if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail)) {
    error = "navigation mesh: building the detail mesh failed";
    return nullptr;
  }
  // The stages above can all succeed and still yield no polygons, for instance when every surface
  // is too steep. Detour would refuse an empty mesh as well, but only with the general packing
  // error.
  if (polys->npolys == 0) {
    error = "the static geometry has no walkable surface";
    return nullptr;
  }
  // Polygons refer to vertices by 16-bit index, and 0xffff is reserved to mean no vertex.
  if (polys->nverts >= 0xffff) {
    error = "navigation mesh: too many vertices for one tile";
    return nullptr;
  }
  // Recast leaves the flags at zero, and Detour's filter passes over a polygon that shares no flag
  // with it, so without this loop no path would be found.
  for (int i = 0; i < polys->npolys; ++i) {
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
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
  // The tile takes the agent's size in metres, unlike the Recast config above, which counts in
  // cells.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;

  unsigned char* tileData = nullptr;
  int tileSize = 0;
  if (!dtCreateNavMeshData(&params, &tileData, &tileSize)) {
    error = "navigation mesh: packing the tile failed";
    return nullptr;
  }
  // The constructor is private, so std::make_shared cannot reach it. From here on, an early return
  // destroys data and the mesh with it.
  std::shared_ptr<NavMeshData> data(new NavMeshData());
  data->mesh_ = dtAllocNavMesh();
  if (data->mesh_ == nullptr) {
    // No mesh has taken the tile yet, so it is released here, with Detour's own allocator.
    dtFree(tileData);
    error = "navigation mesh: cannot allocate the mesh";
    return nullptr;
  }
  // The mesh owns the tile data from here on, also when init fails.
  const dtStatus status = data->mesh_->init(tileData, tileSize, DT_TILE_FREE_DATA);
  if (dtStatusFailed(status)) {
    error = "navigation mesh: Detour refused the tile";
    return nullptr;
  }
  // Copied out because polys is freed on return. The bounds are those of the voxelised geometry,
  // so they can reach beyond the walkable polygons.
  data->polygonCount_ = polys->npolys;
  data->boundsMin_ = Vec3{polys->bmin[0], polys->bmin[1], polys->bmin[2]};
  data->boundsMax_ = Vec3{polys->bmax[0], polys->bmax[1], polys->bmax[2]};
  data->settings_ = settings;
  return data;
}

}  // namespace engine
