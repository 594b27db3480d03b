// The browser's navigation mesh builder: the desktop's checks and settings, and the same
// Recast pipeline run by the npm port through the bridge. One difference: the port offers no
// way to add spans by hand, so the inside of solid boxes is not filled; ground walled in by
// a solid stays a pocket of its own, which no agent reaches from outside.
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/web/NavBridge.h"

namespace engine {
namespace {

// What came of it: a mesh id above 0, or 0 with the failed step in `why` (-1: Detour's part,
// -2: no walkable area left, -3: too many vertices).
EM_JS(int, GaleNavBuild,
      (const float* vertices, int vertexCount, const int* indices, const unsigned char* walkable, int triangles,
       const float* settings, const float* bounds, char* why, int whyBytes),
      {
        var nav = window.galeNav;
        if (!nav) {
          stringToUTF8('load the navigation port', why, whyBytes);
          return 0;
        }
        var s = {
          agentRadius: HEAPF32[settings >> 2], agentHeight: HEAPF32[(settings >> 2) + 1],
          maxClimb: HEAPF32[(settings >> 2) + 2], maxSlope: HEAPF32[(settings >> 2) + 3],
          cellSize: HEAPF32[(settings >> 2) + 4], cellHeight: HEAPF32[(settings >> 2) + 5]
        };
        var b = Array.from(HEAPF32.subarray(bounds >> 2, (bounds >> 2) + 6));
        var r = nav.build(HEAPF32.slice(vertices >> 2, (vertices >> 2) + vertexCount * 3),
                          HEAP32.slice(indices >> 2, (indices >> 2) + triangles * 3),
                          HEAPU8.slice(walkable, walkable + triangles), s, b.slice(0, 3), b.slice(3, 6));
        if (r.id) return r.id;
        if (r.empty) return -2;
        if (r.tooMany) return -3;
        stringToUTF8(r.error, why, whyBytes);
        return r.detour ? -1 : 0;
      });

EM_JS(void, GaleNavFreeMesh, (int mesh), {
  if (window.galeNav) window.galeNav.freeMesh(mesh);
});

}  // namespace

void navbridge::FreeMesh(int mesh) { GaleNavFreeMesh(mesh); }

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { navbridge::FreeMesh(navbridge::IdOfMesh(mesh)); }

NavMeshPtr NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                 std::string_view owner) {
  const auto grid = CheckNavMeshInput(geometry, settings, owner);
  if (!grid) return nullptr;
  const auto& verts = geometry.Vertices();
  const glm::vec3 lo = grid->lo;
  const glm::vec3 hi = grid->hi;
  const float s[6] = {settings.agentRadius, settings.agentHeight, settings.maxClimb,
                      settings.maxSlope,    settings.cellSize,    settings.cellHeight};
  const float bounds[6] = {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
  char why[128] = {};
  const int id = GaleNavBuild(&verts[0].x, static_cast<int>(verts.size()), geometry.Indices().data(),
                              geometry.Walkable().data(), static_cast<int>(geometry.TriangleCount()), s, bounds, why,
                              sizeof why);
  if (id > 0) return NavMeshPtr(navbridge::MeshFromId(id));
  if (id == -2)
    LogNoWalkableAreaLeft(owner);
  else if (id == -3)
    LogTooManyVertices(owner);
  else if (id == -1)
    Log::Error("Navigation mesh of '{}' was not built: Detour could not {}", owner, why);
  else
    Log::Error("Navigation mesh of '{}' was not built: Recast could not {}; check its sources and cellSize", owner,
               why);
  return nullptr;
}

}  // namespace engine
