// When a tween component may run and what a run does first. Authored inside every tween
// component (its ExecutionSettings); read by TweenBase on Execute and when enabled.
#pragma once

#include "engine/scene/TypeRegistry.h"

namespace TweenComponents {

struct TweenExecutionSettings {
  bool CanBeInterrupted = true;     // a new run may start while the previous one plays
  bool ExecuteOnEnable = false;     // start a run whenever the component is enabled
  bool StraightOnEnable = true;     // direction of that run
  bool ResetValueOnExecute = true;  // before a run, rewind the previous tween and jump to the run's origin

  static void Describe(engine::TypeInfo<TweenExecutionSettings>& t) {
    t.Field("CanBeInterrupted", &TweenExecutionSettings::CanBeInterrupted);
    t.Field("ExecuteOnEnable", &TweenExecutionSettings::ExecuteOnEnable);
    t.Field("StraightOnEnable", &TweenExecutionSettings::StraightOnEnable);
    t.Field("ResetValueOnExecute", &TweenExecutionSettings::ResetValueOnExecute);
  }
};

}  // namespace TweenComponents
