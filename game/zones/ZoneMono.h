// Scene-component base of the zone shapes: a zone placed in the level by its author.
// Fields that hold a ZoneMono<glm::vec3> (the play zone, water and beach areas) are the
// level's "zones of 3D points"; the shapes derive from it.
#pragma once

#include "engine/core/Component.h"
#include "game/zones/IZone.h"

template <class T>
class ZoneMono : public engine::Component, public IZone<T> {
 public:
  T GetRandomPoint() const override = 0;
  bool IsInside(const T& point) const override = 0;
  // The point of the zone nearest to `point`; shapes that do not clamp return it unchanged.
  virtual T GetClosest(const T& point) const { return point; }
};
