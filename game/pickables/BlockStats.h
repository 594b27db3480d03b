// Capture statistics of one block type. Listed per type in BlocksConfig; every block of a
// type shares the one instance.
#pragma once

#include "engine/scene/TypeRegistry.h"
#include "game/pickables/PickableStats.h"

class BlockStats : public PickableStats {
 public:
  static void Describe(engine::TypeInfo<BlockStats>& t) { t.Base<PickableStats>(); }
};
