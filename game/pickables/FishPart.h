// A piece of a fish thrown onto the sand: the gold share it is worth. Spawned from the
// fish's PartPOD by the beach, which sets the profit; villagers read it when they swap
// the part for a coin.
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class FishPart : public engine::Component {
 public:
  int profit = 0;  // gold, >= 0

  static void Describe(engine::TypeInfo<FishPart>& t) {
    t.Base<engine::Component>();
    t.Field("profit", &FishPart::profit, engine::NotNegative());
  }
};
