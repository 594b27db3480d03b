// One key of an AnimationCurve: a time, the value there and the slopes on either side.
// Authored in data as {"time", "value", "inTangent", "outTangent"}; built by curve
// factories and by code that makes curves (derivatives, tests).
#pragma once

#include "engine/scene/TypeRegistry.h"

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key, value units per time unit
  float outTangent = 0.0f;  // slope leaving the key; an infinite one holds the value (a step)

  friend bool operator==(const Keyframe&, const Keyframe&) = default;

  static void Describe(TypeInfo<Keyframe>& t) {
    t.Field("time", &Keyframe::time);
    t.Field("value", &Keyframe::value);
    t.Field("inTangent", &Keyframe::inTangent);
    t.Field("outTangent", &Keyframe::outTangent);
  }
};

}  // namespace engine
