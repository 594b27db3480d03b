/*
 * Builds a RectangleZoneGeometry from the current corners for each query, so changed corners take
 * effect at once. The corners are plain fields, which SetByBoxCollider can overwrite from a box.
 */
#include "game/zones/ZoneRectangle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/zones/RectangleZoneGeometry.h"
#include "game/zones/ZoneRectangleByBoxCol.h"

GALE_REGISTER_TYPE(ZoneRectangle);

glm::vec3 ZoneRectangle::GetRandomPoint() const { return RectangleZoneGeometry{min, max}.RandomPoint(GetTransform()); }

bool ZoneRectangle::IsInside(const glm::vec3& point) const {
  return RectangleZoneGeometry{min, max}.Contains(GetTransform(), point);
}

void ZoneRectangle::Awake() {
  // Equal corners pass: the bounds are inclusive, so a rectangle of zero width still holds the
  // points on its line.
  if (min.x <= max.x && min.y <= max.y) return;
  engine::Log::Warning(
      "ZoneRectangle on '{}' is inverted: min ({}, {}) is above max ({}, {}); no point is ever inside it and nothing "
      "lands there; swap the corners",
      GetGameObject().Name(), min.x, min.y, max.x, max.y);
}

bool ZoneRectangle::SetByBoxCollider() {
  const auto* box = GetGameObject().GetComponent<engine::BoxCollider>();
  if (box == nullptr) {
    engine::Log::Warning("ZoneRectangle on '{}': no box collider on the object to take the corners from; add one first",
                         GetGameObject().Name());
    return false;
  }
  // Copies the corners once, so later changes to the box do not reach this zone. Without a box,
  // the early return above leaves the old corners in place.
  const RectangleZoneGeometry rectangle = ZoneRectangleByBoxCol::RectangleOf(*box);
  min = rectangle.min;
  max = rectangle.max;
  return true;
}
