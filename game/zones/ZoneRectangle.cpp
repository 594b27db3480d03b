#include "game/zones/ZoneRectangle.h"

#include "game/zones/RectangleZoneGeometry.h"

GALE_REGISTER_TYPE(ZoneRectangle);

glm::vec3 ZoneRectangle::GetRandomPoint() const { return RectangleZoneGeometry{min, max}.RandomPoint(GetTransform()); }

bool ZoneRectangle::IsInside(const glm::vec3& point) const {
  return RectangleZoneGeometry{min, max}.Contains(GetTransform(), point);
}
