// What every navigation mesh build checks before Recast runs, and the reasons it logs when a
// build leaves nothing: the same on the desktop's native Recast and the browser's port.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

// The voxel grid a build covers: its bounds, with room for one layer above the highest
// face, and its size in cells.
struct NavMeshGrid {
  glm::vec3 lo{0.0f};
  glm::vec3 hi{0.0f};
  int width = 0;
  int height = 0;
};

// The grid, or nothing with the reason logged: settings out of range, no walkable geometry,
// a vertex that is not a finite number, no ground area, or a grid too fine for a level.
std::optional<NavMeshGrid> CheckNavMeshInput(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                             std::string_view owner);

void LogNoWalkableAreaLeft(std::string_view owner);
void LogTooManyVertices(std::string_view owner);

}  // namespace engine
