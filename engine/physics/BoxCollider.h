// A box-shaped collider: a box of `size` around `center`, turned and scaled with its
// transform. Added to scene objects by code or scene data (trigger areas, walls).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.0f};  // m, local space, each >= 0

  // Half the box's edge lengths in world units.
  glm::vec3 WorldHalfExtents() const;

  glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const override;
  engine::Bounds Bounds() const override;

  static void Describe(TypeInfo<BoxCollider>& t) {
    t.Base<Collider>();
    t.Field("size", &BoxCollider::size, engine::NotNegative());
  }

  // Engine only
  ColliderShape BuildShapeForEngine(const glm::vec3& worldScale) const override;
  glm::vec4 ShapeKeyForEngine() const override { return glm::vec4(size, 0.0f); }
};

}  // namespace engine
