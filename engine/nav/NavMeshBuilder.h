// Turns walkable geometry into a Detour navigation mesh with Recast's single-tile
// pipeline. NavMeshSurface calls it when a level loads or asks for a rebuild; problems
// are logged (warnings for missing walkable area, errors for failed build steps).
#pragma once

#include <memory>
#include <string_view>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

class dtNavMesh;

namespace engine {

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

class NavMeshBuilder {
 public:
  // Null, with the reason logged, when nothing walkable remains for these settings.
  // `owner` names the object in log lines.
  static NavMeshPtr Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                          std::string_view owner);
};

}  // namespace engine
