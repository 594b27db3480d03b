/*
 * Checks settings and geometry before a mesh build and works out the voxel grid from the bounds of
 * the vertices. The checks run from cheap to costly and stop at the first failure, which is logged
 * with the owner's name. The two log functions at the end serve builds that fail later, once
 * polygons exist.
 */
#include "engine/nav/NavMeshBuildInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Larger grids take more memory than a level load should (about 8 bytes a cell).
constexpr long long kMaxGridCells = 16LL * 1024 * 1024;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::optional<std::string> SettingsProblem(const NavMeshBuildSettings& s) {
  // Written as !(x > 0) and not x <= 0 so that NaN is refused too, as every comparison with NaN is
  // false.
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return "cellSize and cellHeight must be above 0";
  if (!(s.agentRadius >= 0.0f) || !(s.agentHeight > 0.0f) || !(s.maxClimb >= 0.0f))
    return "agentRadius and maxClimb must be 0 or more and agentHeight above 0";
  if (!(s.maxSlope >= 0.0f && s.maxSlope <= 90.0f)) return "maxSlope must lie within 0–90 degrees";
  return std::nullopt;
}

}  // namespace

std::optional<NavMeshGrid> CheckNavMeshInput(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                             std::string_view owner) {
  if (const auto problem = SettingsProblem(settings)) {
    Log::Error("Navigation mesh of '{}' was not built: {}", owner, *problem);
    return std::nullopt;
  }
  if (geometry.Empty()) {
    Log::Warning(
        "Navigation mesh of '{}' was not built: no walkable geometry; add NavMeshSource components on "
        "layers of its layerMask",
        owner);
    return std::nullopt;
  }
  const auto& verts = geometry.Vertices();
  // Must come before the bounds: a NaN or infinite vertex would spoil the minimum and maximum and
  // the cast to int.
  if (!std::all_of(verts.begin(), verts.end(), Finite)) {
    Log::Warning("Navigation mesh of '{}' was not built: a source has a vertex that is not a finite number", owner);
    return std::nullopt;
  }
  NavMeshGrid grid;
  grid.lo = grid.hi = verts.front();
  for (const glm::vec3& v : verts) {
    grid.lo = glm::min(grid.lo, v);
    grid.hi = glm::max(grid.hi, v);
  }
  // Room above the highest face, so that a flat level still has a voxel layer to stand in.
  grid.hi.y += settings.cellHeight;
  // As Recast sizes its grid.
  grid.width = static_cast<int>((grid.hi.x - grid.lo.x) / settings.cellSize + 0.5f);
  // Rounds to the nearest cell: 10.3 m at 0.5 m cells is 20.6, plus 0.5 is 21.1, so 21 cells. The
  // grid's height runs along z, not up.
  grid.height = static_cast<int>((grid.hi.z - grid.lo.z) / settings.cellSize + 0.5f);
  // Sources that form only a vertical wall, or less than half a cell across, end here.
  if (grid.width <= 0 || grid.height <= 0) {
    Log::Warning("Navigation mesh of '{}' was not built: the sources span no ground area", owner);
    return std::nullopt;
  }
  // Widened before multiplying, as 50000 x 50000 cells would overflow an int. A grid of 4096 x
  // 4096 is exactly the limit and still passes.
  if (static_cast<long long>(grid.width) * grid.height > kMaxGridCells) {
    Log::Error("Navigation mesh of '{}' was not built: {}x{} cells is too fine a grid for the level; raise cellSize",
               owner, grid.width, grid.height);
    return std::nullopt;
  }
  return grid;
}

void LogNoWalkableAreaLeft(std::string_view owner) {
  Log::Warning(
      "Navigation mesh of '{}' was not built: no walkable area is left; ground must be flatter than "
      "maxSlope and wider than twice agentRadius",
      owner);
}

void LogTooManyVertices(std::string_view owner) {
  Log::Error("Navigation mesh of '{}' was not built: too many vertices for one tile; raise cellSize", owner);
}

}  // namespace engine
