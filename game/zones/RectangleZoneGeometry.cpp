/*
 * Converts between a transform's local rectangle and world space: outwards to draw points, inwards
 * to test them.
 */
#include "game/zones/RectangleZoneGeometry.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"

glm::vec3 RectangleZoneGeometry::RandomPoint(const engine::Transform& t) const {
  engine::Random& random = engine::Random::Global();
  const float a = random.Range(min.x, max.x);
  const float b = random.Range(min.y, max.y);
  const glm::vec3 scale = t.LossyScale();
  return t.Position() + t.Right() * (scale.x * a) + t.Forward() * (scale.z * b);
}

bool RectangleZoneGeometry::Contains(const engine::Transform& t, const glm::vec3& point) const {
  // Undoes position, rotation and scale in that order; at scale 2, a point 4 units along the right
  // axis gives q.x = 2.
  const glm::vec3 q = (glm::inverse(t.Rotation()) * (point - t.Position())) / t.LossyScale();
  return min.x <= q.x && q.x <= max.x && min.y <= q.z && q.z <= max.y;
}
