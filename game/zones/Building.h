// The plain source zone: its pickables are the pickable parts found under it (blocks in
// the test and level scenes). Placed in level scenes with a trigger volume. It hands over
// a block only while a switched-on building site still waits for one of its type.
#pragma once

#include "engine/scene/TypeRegistry.h"
#include "game/zones/PickableZoneBase.h"

class Building : public PickableZoneBase {
 public:
  // The nearest touched pickable, passing over blocks no site waits for.
  IPickable* FindPickable() override;

  static void Describe(engine::TypeInfo<Building>& t) { t.Base<PickableZoneBase>(); }
};
