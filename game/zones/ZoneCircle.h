// A round zone around its object's position: random points in the horizontal plane,
// a disc test in the zone's own plane that ignores height, and a closest point clamped
// to the ball of the radius. Authored in level scenes (water areas, play zones).
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/TypeRegistry.h"
#include "game/zones/ZoneMono.h"

class ZoneCircle : public ZoneMono<glm::vec3> {
 public:
  float radius = 5.0f;  // m, >= 0 (negative values read as 0)

  float Radius() const;

  glm::vec3 GetRandomPoint() const override;
  bool IsInside(const glm::vec3& point) const override;
  glm::vec3 GetClosest(const glm::vec3& point) const override;

  // Authoring: fits the radius to half the diagonal of the object's renderers (1 when it
  // has none).
  void Reset();

  static void Describe(engine::TypeInfo<ZoneCircle>& t) {
    t.Base<engine::Component>();
    t.Field("radius", &ZoneCircle::radius, engine::NotNegative());
  }
};
