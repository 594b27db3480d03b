/*
 * Draws, tests and clamps points against a radius around the object's position. The three queries
 * read it through Radius(), so a negative value acts as a zone of size zero.
 */
#include "game/zones/ZoneCircle.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "util/ExtensionTransform.h"

GALE_REGISTER_TYPE(ZoneCircle);

float ZoneCircle::Radius() const { return std::max(radius, 0.0f); }

// Taking the larger of two draws thins the centre: points gather towards the rim.
glm::vec3 ZoneCircle::GetRandomPoint() const {
  engine::Random& random = engine::Random::Global();
  const glm::vec2 direction = random.InsideUnitCircle();
  const float d1 = random.Range(0.0f, Radius());
  const float d2 = Radius() * random.Value();
  const float d = std::max(d1, d2);
  return GetTransform().Position() + glm::vec3(direction.x, 0.0f, direction.y) * d;
}

bool ZoneCircle::IsInside(const glm::vec3& point) const {
  const engine::Transform& t = GetTransform();
  const glm::vec3 up = t.Up();
  const glm::vec3 offset = point - t.Position();
  // Removes the part along the zone's up axis: with up (0, 1, 0), an offset of (3, 9, 4) measures
  // 5.
  const glm::vec3 inPlane = offset - up * glm::dot(offset, up);
  return glm::length(inPlane) <= Radius();
}

glm::vec3 ZoneCircle::GetClosest(const glm::vec3& point) const {
  const glm::vec3 center = GetTransform().Position();
  const glm::vec3 offset = point - center;
  const float distance = glm::length(offset);
  // Also catches distance 0, since Radius() is at least 0, so the division below has a positive
  // divisor.
  if (distance <= Radius()) return point;
  return center + offset * (Radius() / distance);
}

void ZoneCircle::Reset() {
  // Extents are half sizes, so (2, 1, 2) gives a radius of 3.
  const float halfDiagonal = glm::length(ExtensionTransform::GetCombinedBounds(GetTransform()).Extents());
  radius = halfDiagonal > 0.0f ? halfDiagonal : 1.0f;
}
