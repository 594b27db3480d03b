/*
 * Derives a ball collider's closest point, bounds and Bullet shape from one scaled radius, so all
 * of them follow the same scaling rule.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/physics/ClosestPoints.h"
#include "engine/physics/ColliderBody.h"

namespace engine {
namespace {

// The ball stays round under uneven scale by taking the largest axis: radius 0.5 with scale (1, 3,
// 2) gives 1.5.
float ScaledRadius(float radius, const glm::vec3& scale) {
  return std::abs(radius) * glm::max(scale.x, glm::max(scale.y, scale.z));
}

}  // namespace

float SphereCollider::WorldRadius() const { return ScaledRadius(radius, WorldScale()); }

glm::vec3 SphereCollider::ClosestPoint(const glm::vec3& worldPoint) const {
  return closest_points::InBall(worldPoint, WorldCenter(), WorldRadius());
}

// Bounds takes the full size, hence twice the radius on each axis.
engine::Bounds SphereCollider::Bounds() const { return engine::Bounds(WorldCenter(), glm::vec3(2.0f * WorldRadius())); }

ColliderShape SphereCollider::BuildShapeForEngine(const glm::vec3& worldScale) const {
  ColliderShape built;
  built.shape = std::make_unique<btSphereShape>(ScaledRadius(radius, worldScale));
  return built;
}

}  // namespace engine

GALE_REGISTER_TYPE(engine::SphereCollider);
