/*
 * Derives the closest point, the bounds and the Bullet shape from the same half extents, made
 * non-negative by absolute size and scale, so that queries and contacts agree.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/ClosestPoints.h"
#include "engine/physics/ColliderBody.h"

namespace engine {

glm::vec3 BoxCollider::WorldHalfExtents() const { return glm::abs(size) * WorldScale() * 0.5f; }

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& worldPoint) const {
  return closest_points::InBox(worldPoint, WorldCenter(), GetTransform().Rotation(), WorldHalfExtents());
}

engine::Bounds BoxCollider::Bounds() const {
  const glm::mat3 rotation = glm::mat3_cast(GetTransform().Rotation());
  const glm::vec3 half = WorldHalfExtents();
  glm::vec3 extents{0.0f};
  // Each turned box axis adds its absolute share to every world axis: half extents of 1 turned 45°
  // about y reach 0.707 + 0.707 = 1.414 along x.
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(rotation[axis]) * half[axis];
  return engine::Bounds(WorldCenter(), extents * 2.0f);
}

ColliderShape BoxCollider::BuildShapeForEngine(const glm::vec3& worldScale) const {
  const glm::vec3 half = glm::abs(size) * worldScale * 0.5f;
  ColliderShape built;
  built.shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  return built;
}

}  // namespace engine

GALE_REGISTER_TYPE(engine::BoxCollider);
