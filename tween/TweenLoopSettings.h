// How often a tween component's pass repeats and how. Authored inside every tween
// component (its LoopSettings); handed to the library tween by TweenBase.
#pragma once

#include "engine/scene/TypeRegistry.h"
#include "engine/tween/LoopType.h"

namespace TweenComponents {

struct TweenLoopSettings {
  int LoopCount = 0;  // passes handed to the library, -1 endless (0 and 1 are one pass)
  engine::LoopType LoopType = engine::LoopType::Yoyo;  // Restart 0, Yoyo 1, Incremental 2

  static void Describe(engine::TypeInfo<TweenLoopSettings>& t) {
    t.Field("LoopCount", &TweenLoopSettings::LoopCount);
    t.Field("LoopType", &TweenLoopSettings::LoopType);
  }
};

}  // namespace TweenComponents
