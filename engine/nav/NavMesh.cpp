/*
 * Static entry points that pass mesh queries on to the running engine's NavMeshWorld. The world is
 * looked up on each call and never kept, so a missing engine or service gives an empty answer.
 */
#include "engine/nav/NavMesh.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {
namespace {

const NavMeshWorld* World() { return Engine::Exists() ? Engine::Get().FindService<NavMeshWorld>() : nullptr; }

}  // namespace

float NavMeshPath::Length() const {
  float length = 0.0f;
  // Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7; none or one gives 0.
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance) {
  const NavMeshWorld* world = World();
  if (world == nullptr) return std::nullopt;
  return world->SamplePosition(point, maxDistance);
}

std::optional<NavMeshPath> NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to) {
  const NavMeshWorld* world = World();
  if (world == nullptr) return std::nullopt;
  return world->CalculatePath(from, to);
}

bool NavMesh::HasMesh() {
  const NavMeshWorld* world = World();
  return world != nullptr && world->HasMesh();
}

}  // namespace engine
