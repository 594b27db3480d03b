// A ball-shaped collider of `radius` around `center`. Its world radius follows the
// largest axis of its transform's world scale. Added by code or scene data (small
// props, detectors, catch volumes).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;  // m, local space, >= 0

  float WorldRadius() const;

  glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const override;
  engine::Bounds Bounds() const override;

  static void Describe(TypeInfo<SphereCollider>& t) {
    t.Base<Collider>();
    t.Field("radius", &SphereCollider::radius, engine::NotNegative());
  }

  // Engine only
  ColliderShape BuildShapeForEngine(const glm::vec3& worldScale) const override;
  glm::vec4 ShapeKeyForEngine() const override { return glm::vec4(radius, 0.0f, 0.0f, 0.0f); }
};

}  // namespace engine
