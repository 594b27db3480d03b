// The geometry the rectangle zones share: a rectangle in a transform's local x–z plane,
// given by its lower and upper corners in local units (scaled by the transform). Used by
// ZoneRectangle and ZoneRectangleByBoxCol.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"

struct RectangleZoneGeometry {
  glm::vec2 min;  // local x, local z
  glm::vec2 max;

  // Uniform in the rectangle, at the transform's own height in its local x–z plane.
  glm::vec3 RandomPoint(const engine::Transform& t) const;
  // Inclusive bounds; the local height does not matter.
  bool Contains(const engine::Transform& t, const glm::vec3& point) const;
};
