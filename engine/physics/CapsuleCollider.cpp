/*
 * Reduces the authored radius, height and direction to a scaled radius and half segment, from
 * which the queries and the Bullet shape are both made. Queries take the transform's current
 * scale, while the shape takes the scale passed in.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ClosestPoints.h"
#include "engine/physics/ColliderBody.h"

namespace engine {
namespace {

struct ScaledCapsule {
  float radius = 0.0f;
  float halfSegment = 0.0f;  // from the centre to each cap's centre
};

// Radius 0.5 and height 2 along y under scale (1, 3, 2) give radius 0.5 * 2 = 1 and half segment 2
// * 3 * 0.5 - 1 = 2. The lower bound of 0 turns a capsule shorter than its caps into a ball.
ScaledCapsule Scale(float radius, float height, int axis, const glm::vec3& scale) {
  const float across = glm::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  ScaledCapsule c;
  c.radius = std::abs(radius) * across;
  c.halfSegment = glm::max(0.0f, std::abs(height) * scale[axis] * 0.5f - c.radius);
  return c;
}

glm::vec3 AxisVector(int axis) {
  glm::vec3 v{0.0f};
  v[axis] = 1.0f;
  return v;
}

}  // namespace

// An out-of-range direction falls back to y, which keeps the vector indexing in Scale and
// AxisVector valid.
int CapsuleCollider::Axis() const { return direction >= 0 && direction <= 2 ? direction : 1; }

CapsuleCollider::Segment CapsuleCollider::WorldSegment() const {
  const ScaledCapsule c = Scale(radius, height, Axis(), WorldScale());
  const glm::vec3 middle = WorldCenter();
  const glm::vec3 along = GetTransform().Rotation() * AxisVector(Axis()) * c.halfSegment;
  return Segment{middle - along, middle + along};
}

float CapsuleCollider::WorldRadius() const { return Scale(radius, height, Axis(), WorldScale()).radius; }

glm::vec3 CapsuleCollider::ClosestPoint(const glm::vec3& worldPoint) const {
  const Segment s = WorldSegment();
  return closest_points::InBall(worldPoint, closest_points::OnSegment(worldPoint, s.a, s.b), WorldRadius());
}

engine::Bounds CapsuleCollider::Bounds() const {
  const Segment s = WorldSegment();
  const glm::vec3 r(WorldRadius());
  // A ball's box is the same under any rotation, so widening the segment's box by the radius is
  // exact.
  return engine::Bounds::FromMinMax(glm::min(s.a, s.b) - r, glm::max(s.a, s.b) + r);
}

ColliderShape CapsuleCollider::BuildShapeForEngine(const glm::vec3& worldScale) const {
  if (Axis() != direction)
    Log::Warning("CapsuleCollider on '{}' has direction {}; use 0 (x), 1 (y) or 2 (z). Using y.",
                 GetGameObject().Name(), direction);
  const ScaledCapsule c = Scale(radius, height, Axis(), worldScale);
  ColliderShape built;
  switch (Axis()) {
    // Bullet's capsule height runs between the cap centres and leaves out the caps, hence twice
    // the half segment.
    case 0: built.shape = std::make_unique<btCapsuleShapeX>(c.radius, 2.0f * c.halfSegment); break;
    case 2: built.shape = std::make_unique<btCapsuleShapeZ>(c.radius, 2.0f * c.halfSegment); break;
    default: built.shape = std::make_unique<btCapsuleShape>(c.radius, 2.0f * c.halfSegment); break;
  }
  return built;
}

}  // namespace engine

GALE_REGISTER_TYPE(engine::CapsuleCollider);
