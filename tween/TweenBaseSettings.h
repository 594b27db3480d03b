// The timing of a tween component: start delay, length of one pass, time mode and ease.
// Authored inside every tween component (its BaseSettings); read by TweenBase when a run
// makes its library tween.
#pragma once

#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"

namespace TweenComponents {

struct TweenBaseSettings {
  float StartDelay = 0.0f;                      // s, >= 0, before the tween moves
  float Duration = 0.0f;                        // s, >= 0, one pass
  bool isTimeIndependent = false;               // runs on unscaled time (keeps going in a paused game)
  engine::Ease EaseType = engine::Ease::Unset;  // identifier 0–35; 0 leaves the library default

  static void Describe(engine::TypeInfo<TweenBaseSettings>& t) {
    t.Field("StartDelay", &TweenBaseSettings::StartDelay, engine::NotNegative());
    t.Field("Duration", &TweenBaseSettings::Duration, engine::NotNegative());
    t.Field("isTimeIndependent", &TweenBaseSettings::isTimeIndependent);
    t.Field("EaseType", &TweenBaseSettings::EaseType);
  }
};

}  // namespace TweenComponents
