// The plain source zone: its pickables are the pickable parts found under it (blocks in
// the test and level scenes). Placed in level scenes with a trigger volume.
#pragma once

#include "engine/scene/TypeRegistry.h"
#include "game/zones/PickableZoneBase.h"

class Building : public PickableZoneBase {
 public:
  static void Describe(engine::TypeInfo<Building>& t) { t.Base<PickableZoneBase>(); }
};
