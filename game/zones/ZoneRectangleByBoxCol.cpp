/*
 * Derives a rectangle from the referenced box collider for each query and hands it to
 * RectangleZoneGeometry. Both queries fetch the box through ColliderOrReport and have their own
 * answer when it is null.
 */
#include "game/zones/ZoneRectangleByBoxCol.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(ZoneRectangleByBoxCol);

RectangleZoneGeometry ZoneRectangleByBoxCol::RectangleOf(const engine::BoxCollider& box) {
  // A centre of 1 and a size of 4 along x give corners at -1 and 3.
  const glm::vec3 half = box.size * 0.5f;
  return RectangleZoneGeometry{{box.center.x - half.x, box.center.z - half.z},
                               {box.center.x + half.x, box.center.z + half.z}};
}

const engine::BoxCollider* ZoneRectangleByBoxCol::ColliderOrReport() const {
  const engine::BoxCollider* box = _collider.Get();
  // After the first warning a missing box returns null silently, which keeps repeated queries from
  // flooding the log.
  if (box != nullptr || missingReported_) return box;
  missingReported_ = true;
  engine::Log::Warning("ZoneRectangleByBoxCol on '{}' has no box collider; set _collider, the zone is empty until then",
                       GetGameObject().Name());
  return nullptr;
}

glm::vec3 ZoneRectangleByBoxCol::GetRandomPoint() const {
  const engine::BoxCollider* box = ColliderOrReport();
  if (box == nullptr) return GetTransform().Position();
  return RectangleOf(*box).RandomPoint(GetTransform());
}

bool ZoneRectangleByBoxCol::IsInside(const glm::vec3& point) const {
  const engine::BoxCollider* box = ColliderOrReport();
  // The transform is this zone's own, so a box on another object contributes its local centre and
  // size but not its placement.
  return box != nullptr && RectangleOf(*box).Contains(GetTransform(), point);
}

void ZoneRectangleByBoxCol::Reset() {
  _collider = GetGameObject().GetComponent<engine::BoxCollider>();
  // Lets the warning appear again if no box was found.
  missingReported_ = false;
}
