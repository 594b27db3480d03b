// A rectangular zone whose corners come from a box collider's local centre and size
// (x and z), read anew at every call, so moving or resizing the box moves the zone.
// Authored next to the box it follows; the inside test and random points are those of
// ZoneRectangle, and it does not clamp either.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/TypeRegistry.h"
#include "game/zones/RectangleZoneGeometry.h"
#include "game/zones/ZoneMono.h"

class ZoneRectangleByBoxCol : public ZoneMono<glm::vec3> {
 public:
  // Without a collider the zone is empty: its random point is its own position and no
  // point is inside (reported once).
  glm::vec3 GetRandomPoint() const override;
  bool IsInside(const glm::vec3& point) const override;

  engine::Ref<engine::BoxCollider> Collider() const { return _collider; }
  void SetCollider(engine::Ref<engine::BoxCollider> collider) { _collider = collider; }
  // Authoring: takes the box collider on the same object.
  void Reset();

  // The rectangle of a box's local centre and size, in local x and z.
  static RectangleZoneGeometry RectangleOf(const engine::BoxCollider& box);

  static void Describe(engine::TypeInfo<ZoneRectangleByBoxCol>& t) {
    t.Base<engine::Component>();
    t.Field("_collider", &ZoneRectangleByBoxCol::_collider);
  }

 private:
  const engine::BoxCollider* ColliderOrReport() const;

  engine::Ref<engine::BoxCollider> _collider;
  mutable bool missingReported_ = false;
};
