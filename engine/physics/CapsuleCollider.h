// A capsule-shaped collider: a segment along one local axis with a ball of `radius` swept
// along it, `height` long end to end. Upright catch volumes and walking characters use one.
// Its world radius follows the larger scale of the two other axes, its height the scale
// of its own axis.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;  // m, local space, >= 0
  float height = 2.0f;  // m, local space, end to end including the caps, >= 0
  int direction = 1;    // the local axis of the capsule: 0 = x, 1 = y, 2 = z

  // The capsule's inner segment in world space; a and b coincide when height <= 2 radius.
  struct Segment {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
  };
  Segment WorldSegment() const;
  float WorldRadius() const;

  glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const override;
  engine::Bounds Bounds() const override;

  static void Describe(TypeInfo<CapsuleCollider>& t) {
    t.Base<Collider>();
    t.Field("radius", &CapsuleCollider::radius, engine::NotNegative());
    t.Field("height", &CapsuleCollider::height, engine::NotNegative());
    t.Field("direction", &CapsuleCollider::direction);
  }

  // Engine only
  ColliderShape BuildShapeForEngine(const glm::vec3& worldScale) const override;
  glm::vec4 ShapeKeyForEngine() const override {
    return glm::vec4(radius, height, static_cast<float>(direction), 0.0f);
  }

 private:
  int Axis() const;
};

}  // namespace engine
