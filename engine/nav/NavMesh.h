// Queries of the running engine's navigation mesh, for game code that needs walkable
// points or paths without an agent (e.g. where a thrown object may land). Backed by
// NavMeshWorld; every query answers "nothing" while no mesh is built.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct NavMeshPath {
  std::vector<glm::vec3> corners;  // from the start to the end, both snapped to the mesh
  bool complete = false;           // false: the end is unreachable, the path stops nearest it
  float Length() const;
};

class NavMesh {
 public:
  // The walkable point nearest `point`, if one lies within maxDistance (m).
  static std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance);
  // The shortest path between the walkable points nearest `from` and `to` (each must lie
  // within kPathEndExtents of the mesh).
  static std::optional<NavMeshPath> CalculatePath(const glm::vec3& from, const glm::vec3& to);
  static bool HasMesh();

  // How far (m, half sizes along x, y, z) path ends may lie off the mesh.
  static constexpr glm::vec3 kPathEndExtents{1.0f, 2.0f, 1.0f};
};

}  // namespace engine
