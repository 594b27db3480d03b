/*
 * Turns one authored shape into calls on NavMeshGeometry, placed by the object's Transform and the
 * local center. Data that describes no shape adds nothing and is reported in the log.
 */
#include "engine/nav/NavMeshSource.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshGeometry.h"

GALE_REGISTER_TYPE(engine::NavMeshSource);

namespace engine {
namespace {

bool IndicesValid(const std::vector<int>& indices, std::size_t vertexCount) {
  if (indices.empty() || indices.size() % 3 != 0) return false;
  for (const int i : indices)
    if (i < 0 || static_cast<std::size_t>(i) >= vertexCount) return false;
  return true;
}

}  // namespace

void NavMeshSource::SetTriangles(std::vector<glm::vec3> newVertices, std::vector<int> newIndices) {
  // Switches the shape too, since AppendTo reads the lists for Triangles alone. A mesh that is
  // already built does not change until a surface builds again.
  shape = NavMeshSourceShape::Triangles;
  vertices = std::move(newVertices);
  indices = std::move(newIndices);
}

bool NavMeshSource::AppendTo(NavMeshGeometry& geometry) const {
  // The offset is applied before the object's own matrix, so it turns and scales with the object:
  // at scale 2, a center of (0,1,0) moves the shape 2 m along the object's up axis.
  const glm::mat4 placed = glm::translate(GetTransform().LocalToWorld(), center);
  switch (shape) {
    case NavMeshSourceShape::Box:
      geometry.AddBox(placed, size, walkable);
      return true;
    case NavMeshSourceShape::Plane:
      geometry.AddQuad(placed, {size.x, size.z}, walkable);
      return true;
    case NavMeshSourceShape::Triangles:
      // AddTriangles shifts indices without checking them, so a bad one would name another
      // source's vertex or none at all.
      if (!IndicesValid(indices, vertices.size())) {
        Log::Warning(
            "NavMeshSource on '{}' is left out of the navigation mesh: its indices must come in threes and "
            "each name one of its {} vertices",
            GetGameObject().Name(), vertices.size());
        return false;
      }
      geometry.AddTriangles(placed, vertices, indices, walkable);
      return true;
  }
  Log::Warning(
      "NavMeshSource on '{}' is left out of the navigation mesh: shape {} is unknown; use 0 (box), 1 (plane) "
      "or 2 (triangles)",
      GetGameObject().Name(), static_cast<int>(shape));
  return false;
}

}  // namespace engine
