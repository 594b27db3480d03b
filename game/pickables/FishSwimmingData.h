// How a fish swims in one mood: its speed and how long each turn takes. A plain record
// held by reference, so that every fish of a kind shares the one in FishesConfig; a fish
// with no kind keeps its own. Read by Fish as Fish::SwimmingData.
#pragma once

#include "engine/scene/TypeRegistry.h"

struct FishSwimmingData {
  float timeRotation = 0.3f;  // s, length of each turn, >= 0
  float speed = 1.0f;         // m/s, >= 0

  static void Describe(engine::TypeInfo<FishSwimmingData>& t) {
    t.Field("timeRotation", &FishSwimmingData::timeRotation, engine::NotNegative());
    t.Field("speed", &FishSwimmingData::speed);
  }
};
