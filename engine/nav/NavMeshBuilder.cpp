/*
 * Builds a single-tile Detour navigation mesh from collected triangles and solid boxes using
 * Recast. Build checks the input, turns metres into voxel units, runs the Pipeline stages in order
 * and packs the polygons for Detour. Each stage uses what the one before left in the Pipeline's
 * members, which free their Recast objects on every exit. A failure is logged with the owner's
 * name and gives a null mesh.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <glm/mat4x4.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Detour's own limit for vertices in a polygon; it refuses data built with more.
constexpr int kMaxVertsPerPoly = 6;
// Any non-zero value passes a default dtQueryFilter, which is what the path queries use.
constexpr unsigned short kWalkableFlag = 1;

// Forwards Recast's own diagnostics to the engine log.
class LogContext final : public rcContext {
 public:
  explicit LogContext(std::string owner) : rcContext(true), owner_(std::move(owner)) {}

 protected:
  // Recast passes the length beside the text; a negative one is taken as empty. Progress messages
  // are dropped, only errors and warnings go on.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    const std::string_view text(msg, static_cast<std::size_t>(std::max(len, 0)));
    if (category == RC_LOG_ERROR) Log::Error("Navigation mesh of '{}': Recast: {}", owner_, text);
    if (category == RC_LOG_WARNING) Log::Warning("Navigation mesh of '{}': Recast: {}", owner_, text);
  }

 private:
  std::string owner_;
};

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};


// Converts metres to whole voxels, rounding towards the cautious side: clearance and radius up,
// climb down. With the default settings, height 2.0 / 0.1 gives 20 cells, climb 0.4 / 0.1 gives 4,
// and radius 0.5 / 0.2 = 2.5 becomes 3 cells, so the mesh keeps 0.6 m from walls.
rcConfig MakeConfig(const NavMeshBuildSettings& s, const float* bmin, const float* bmax) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.maxSlope;
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.maxClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  // Edge length is given in cells, so 12 m at 0.2 m cells is 60. The simplification error below is
  // in cells as well.
  c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
  c.maxSimplificationError = 1.3f;
  // Areas are in cells: at 0.2 m a region under 64 cells covers less than 2.56 m² and is dropped
  // if it stands alone, and one under 400 cells (16 m²) is merged into a neighbour where possible.
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = kMaxVertsPerPoly;
  // The detail sampling values are in metres, unlike the cell counts above.
  c.detailSampleDist = c.cs * 6.0f;
  c.detailSampleMaxError = c.ch;
  rcVcopy(c.bmin, bmin);
  rcVcopy(c.bmax, bmax);
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

// Fills the inside of each solid box, so that the ground it stands on is not left as a
// walkable pocket enclosed by its walls. Each cell column is cut with the box exactly.
void FillSolids(const NavMeshGeometry& geometry, const rcConfig& cfg, rcContext& ctx, rcHeightfield& hf) {
  for (const NavMeshGeometry::Solid& solid : geometry.Solids()) {
    const glm::mat4 toLocal = glm::inverse(solid.localToWorld);
    // How far the box's local coordinates move for each metre of world height; w is 0 so that the
    // translation drops out.
    const glm::vec3 up = glm::vec3(toLocal * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    float lo[3] = {1e30f, 1e30f, 1e30f};
    float hi[3] = {-1e30f, -1e30f, -1e30f};
    for (int corner = 0; corner < 8; ++corner) {
      // The three low bits of corner choose the signs: 5 is binary 101, giving (+1, -1, +1).
      const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
      const glm::vec3 p = glm::vec3(solid.localToWorld * glm::vec4(sign * solid.halfExtents, 1.0f));
      rcVmin(lo, &p.x);
      rcVmax(hi, &p.x);
    }
    // The world bounds of the turned box limit the cells to try, clamped to the grid. A box wholly
    // outside leaves an empty range, so the loops do nothing.
    const int x0 = std::max(0, static_cast<int>((lo[0] - cfg.bmin[0]) / cfg.cs));
    const int x1 = std::min(cfg.width - 1, static_cast<int>((hi[0] - cfg.bmin[0]) / cfg.cs));
    const int z0 = std::max(0, static_cast<int>((lo[2] - cfg.bmin[2]) / cfg.cs));
    const int z1 = std::min(cfg.height - 1, static_cast<int>((hi[2] - cfg.bmin[2]) / cfg.cs));
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        // The cell's vertical line y ↦ (cx, y, cz), cut by the box's three slabs.
        const glm::vec3 column(cfg.bmin[0] + (x + 0.5f) * cfg.cs, 0.0f, cfg.bmin[2] + (z + 0.5f) * cfg.cs);
        const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(column, 1.0f));
        float enter = -1e30f;
        float leave = 1e30f;
        bool misses = false;
        for (int axis = 0; axis < 3 && !misses; ++axis) {
          const float h = solid.halfExtents[axis];
          // The column runs parallel to this pair of faces: it is either between them for its
          // whole length or misses the box, and dividing by up would blow up.
          if (std::abs(up[axis]) < 1e-6f) {
            misses = std::abs(origin[axis]) > h;
            continue;
          }
          // Heights where the column crosses the two faces. For an upright box centred at y = 2
          // with half height 1, origin is -2 and up is 1, so t0 = 1 and t1 = 3.
          float t0 = (-h - origin[axis]) / up[axis];
          float t1 = (h - origin[axis]) / up[axis];
          // A negative up component swaps which face is met first.
          if (t0 > t1) std::swap(t0, t1);
          // The column is inside the box only where it is inside all three slabs, so the ranges
          // are intersected; an empty range is a miss.
          enter = std::max(enter, t0);
          leave = std::min(leave, t1);
          misses = enter > leave;
        }
        if (misses) continue;
        // World heights become voxel layers above the grid floor: with a floor at 0 and 0.5 m
        // layers, 1 to 3 m is layers 2 to 6. The top is kept at least one layer above the bottom,
        // so a thin box still leaves a span.
        const int smin =
            std::clamp(static_cast<int>(std::floor((enter - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT);
        const int smax =
            std::clamp(static_cast<int>(std::floor((leave - cfg.bmin[1]) / cfg.ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
        // The fill itself is not walkable, but Recast keeps the higher area when merged spans have
        // tops within walkableClimb of each other. A walkable top face rasterized earlier
        // therefore stays walkable, which is why the fill comes after the triangles.
        rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), RC_NULL_AREA,
                  cfg.walkableClimb);
      }
    }
  }
}

// The Recast pipeline up to the polygon meshes; false after logging the failed step.
class Pipeline {
 public:
  // Keeps references to geometry and cfg, so both must outlive the pipeline. Members initialize in
  // declaration order: owner_ has to stay before ctx_, so that it is copied before owner is moved
  // away.
  Pipeline(const NavMeshGeometry& geometry, const rcConfig& cfg, std::string owner)
      : geometry_(geometry), cfg_(cfg), owner_(owner), ctx_(std::move(owner)) {}

  // Stops at the first stage that fails. Mesh() and Detail() may be used only after this returned
  // true, since they dereference pointers set in the last stage.
  bool Run() { return Rasterize() && Filter() && Regions() && Polygons(); }
  rcPolyMesh& Mesh() { return *mesh_; }
  const rcPolyMeshDetail& Detail() const { return *detail_; }

 private:
  bool Fail(std::string_view step) {
    Log::Error("Navigation mesh of '{}' was not built: Recast could not {}; check its sources and cellSize", owner_,
               step);
    return false;
  }

  bool Rasterize() {
    solid_.reset(rcAllocHeightfield());
    if (!solid_ ||
        !rcCreateHeightfield(&ctx_, *solid_, cfg_.width, cfg_.height, cfg_.bmin, cfg_.bmax, cfg_.cs, cfg_.ch))
      return Fail("allocate the voxel grid");
    const auto& verts = geometry_.Vertices();
    const auto& tris = geometry_.Indices();
    const int nverts = static_cast<int>(verts.size());
    const int ntris = static_cast<int>(geometry_.TriangleCount());
    // Slope first, then keep obstacles' faces out whatever their slope.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
    // Only raises shallow enough triangles to walkable and leaves the others as they are, hence
    // the array starts out as RC_NULL_AREA. Taking &verts[0] needs at least one vertex, which the
    // input check comes before.
    rcMarkWalkableTriangles(&ctx_, cfg_.walkableSlopeAngle, &verts[0].x, nverts, tris.data(), ntris, areas.data());
    for (int i = 0; i < ntris; ++i)
      if (geometry_.Walkable()[static_cast<std::size_t>(i)] == 0) areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx_, &verts[0].x, nverts, tris.data(), areas.data(), ntris, *solid_,
                              cfg_.walkableClimb))
      return Fail("rasterize the triangles");
    FillSolids(geometry_, cfg_, ctx_, *solid_);
    return true;
  }

  bool Filter() {
    // The order counts: low obstacles such as kerbs are first made walkable where an agent can
    // step onto them, then spans beside drops higher than the climb and spans with too little
    // headroom are taken out, so these last two have the final say.
    rcFilterLowHangingWalkableObstacles(&ctx_, cfg_.walkableClimb, *solid_);
    rcFilterLedgeSpans(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb, *solid_);
    rcFilterWalkableLowHeightSpans(&ctx_, cfg_.walkableHeight, *solid_);
    compact_.reset(rcAllocCompactHeightfield());
    if (!compact_ || !rcBuildCompactHeightfield(&ctx_, cfg_.walkableHeight, cfg_.walkableClimb, *solid_, *compact_))
      return Fail("build the compact heightfield");
    // The compact form holds the open space the later stages need, so the voxel grid's memory is
    // released early.
    solid_.reset();
    // Shrinks the area by the agent's radius, so that paths can treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx_, cfg_.walkableRadius, *compact_)) return Fail("erode the walkable area");
    return true;
  }

  bool Regions() {
    // The region builder grows its regions from this distance field, so it must exist first.
    if (!rcBuildDistanceField(&ctx_, *compact_)) return Fail("build the distance field");
    // The border size is 0 because the level is one tile with no neighbours to match.
    if (!rcBuildRegions(&ctx_, *compact_, 0, cfg_.minRegionArea, cfg_.mergeRegionArea))
      return Fail("build the regions");
    contours_.reset(rcAllocContourSet());
    if (!contours_ || !rcBuildContours(&ctx_, *compact_, cfg_.maxSimplificationError, cfg_.maxEdgeLen, *contours_))
      return Fail("trace the contours");
    return true;
  }

  bool Polygons() {
    mesh_.reset(rcAllocPolyMesh());
    if (!mesh_ || !rcBuildPolyMesh(&ctx_, *contours_, cfg_.maxVertsPerPoly, *mesh_)) return Fail("build the polygons");
    // The polygons follow the ground only roughly; the detail mesh samples the compact
    // heightfield, which must still be alive here, to add surface heights.
    detail_.reset(rcAllocPolyMeshDetail());
    if (!detail_ ||
        !rcBuildPolyMeshDetail(&ctx_, *mesh_, *compact_, cfg_.detailSampleDist, cfg_.detailSampleMaxError, *detail_))
      return Fail("build the detail mesh");
    return true;
  }

  const NavMeshGeometry& geometry_;
  const rcConfig& cfg_;
  std::string owner_;
  LogContext ctx_;
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid_;
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact_;
  std::unique_ptr<rcContourSet, ContoursDeleter> contours_;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh_;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail_;
};

NavMeshPtr CreateDetourMesh(rcPolyMesh& mesh, const rcPolyMeshDetail& detail, const NavMeshBuildSettings& s,
                            std::string_view owner) {
  // Recast leaves the flags for the caller to set; at 0, queries would refuse every polygon.
  for (int i = 0; i < mesh.npolys; ++i) mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  dtNavMeshCreateParams p{};
  p.verts = mesh.verts;
  p.vertCount = mesh.nverts;
  p.polys = mesh.polys;
  p.polyAreas = mesh.areas;
  p.polyFlags = mesh.flags;
  p.polyCount = mesh.npolys;
  p.nvp = mesh.nvp;
  p.detailMeshes = detail.meshes;
  p.detailVerts = detail.verts;
  p.detailVertsCount = detail.nverts;
  p.detailTris = detail.tris;
  p.detailTriCount = detail.ntris;
  // Detour takes the agent's size in metres, so these come from the settings and not from the
  // voxel counts in rcConfig.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.maxClimb;
  rcVcopy(p.bmin, mesh.bmin);
  rcVcopy(p.bmax, mesh.bmax);
  p.cs = mesh.cs;
  p.ch = mesh.ch;
  // The bounding volume tree lets Detour find polygons near a point without testing each one in
  // the tile.
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    Log::Error(
        "Navigation mesh of '{}' was not built: Detour refused the polygon data; raise cellSize if the level "
        "is large",
        owner);
    return nullptr;
  }
  NavMeshPtr nav(dtAllocNavMesh());
  // DT_TILE_FREE_DATA hands data over to the mesh, which frees it along with the tile. That holds
  // only once init has succeeded, so the failure branch frees the buffer itself.
  if (!nav || dtStatusFailed(nav->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Log::Error("Navigation mesh of '{}' was not built: Detour could not load the polygon data", owner);
    return nullptr;
  }
  return nav;
}

}  // namespace

// The pipeline and its Recast meshes live only for this call; Detour's data is a packed copy, so
// the returned mesh does not depend on them.
NavMeshPtr NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                 std::string_view owner) {
  const auto grid = CheckNavMeshInput(geometry, settings, owner);
  if (!grid) return nullptr;
  const float bmin[3] = {grid->lo.x, grid->lo.y, grid->lo.z};
  const float bmax[3] = {grid->hi.x, grid->hi.y, grid->hi.z};
  const rcConfig cfg = MakeConfig(settings, bmin, bmax);
  Pipeline pipeline(geometry, cfg, std::string(owner));
  if (!pipeline.Run()) return nullptr;
  // Recast counts an empty result as success, for instance when erosion has removed all the
  // ground, so it needs its own test.
  if (pipeline.Mesh().npolys == 0) {
    LogNoWalkableAreaLeft(owner);
    return nullptr;
  }
  // Detour stores vertex indices in 16 bits and refuses 0xffff or more vertices. Testing here
  // gives the log the exact reason instead of the general refusal in CreateDetourMesh; 65534 still
  // passes.
  if (pipeline.Mesh().nverts >= 0xffff) {
    LogTooManyVertices(owner);
    return nullptr;
  }
  return CreateDetourMesh(pipeline.Mesh(), pipeline.Detail(), settings, owner);
}

}  // namespace engine
