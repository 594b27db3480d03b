// Capture statistics of a pickable: how hard it is to drain (mass), how much room it takes
// in the tornado (capacity) and the ranges its flying and orbit speeds are drawn from.
// A configuration asset, so that many pickables share one instance: trash and gold name
// theirs in the scene, blocks and fish take theirs from their type's configuration.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

class PickableStats : public engine::Asset {
 public:
  glm::vec2 LinearSpeedRange{4.0f, 6.0f};   // m/s before the wind speed: flying speed drawn at capture (min, max)
  glm::vec2 OrbitalSpeedRange{2.0f, 3.0f};  // m/s before the wind speed: orbit speed drawn at capture (min, max)
  float Mass = 1.0f;                        // drain power a zone spends to hand it over, > 0
  int Capacity = 1;                         // capacity units it takes in the tornado, >= 0

  // Uniform in [x, y] of the range, both ends included (the global random source).
  float GetRandomLinearSpeed() const;
  float GetRandomOrbitalSpeed() const;

  static void Describe(engine::TypeInfo<PickableStats>& t) {
    t.Field("LinearSpeedRange", &PickableStats::LinearSpeedRange);
    t.Field("OrbitalSpeedRange", &PickableStats::OrbitalSpeedRange);
    t.Field("Mass", &PickableStats::Mass);
    t.Field("Capacity", &PickableStats::Capacity, engine::NotNegative());
  }
};
