// A rectangular zone in its object's local x–z plane, with its own corners: random points
// and an inside test, but no clamping (GetClosest returns its argument, so a rectangle used
// as play zone does not hold the tornado back). Authored in level scenes.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/TypeRegistry.h"
#include "game/zones/ZoneMono.h"

class ZoneRectangle : public ZoneMono<glm::vec3> {
 public:
  glm::vec2 min{-2.5f, -2.5f};  // local units: lower corner (x, z)
  glm::vec2 max{2.5f, 2.5f};    // local units: upper corner (x, z)

  glm::vec3 GetRandomPoint() const override;
  bool IsInside(const glm::vec3& point) const override;

  // Authoring: takes the corners from the box collider on the same object; false, with a
  // warning, when there is none.
  bool SetByBoxCollider();

  // Lifecycle: a corner above the other holds no point; warned once.
  void Awake() override;

  static void Describe(engine::TypeInfo<ZoneRectangle>& t) {
    t.Base<engine::Component>();
    t.Field("min", &ZoneRectangle::min);
    t.Field("max", &ZoneRectangle::max);
  }
};
