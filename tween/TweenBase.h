// Base of the tween components: animates one property of one target between authored
// values through the tweening library, as a step of sequences and groups or on its own.
// Holds the authored settings, decides whether a run may start, resets the value before a
// run and turns the library tween's completion into OnCompleted. Derived members supply
// the target, its value and the library tween.
#pragma once

#include <string_view>

#include "engine/tween/Tween.h"
#include "tween/Executable.h"
#include "tween/TweenBaseSettings.h"
#include "tween/TweenExecutionSettings.h"
#include "tween/TweenLoopSettings.h"

namespace TweenComponents {

class TweenBase : public Executable {
 public:
  TweenBaseSettings BaseSettings;
  TweenLoopSettings LoopSettings;
  TweenExecutionSettings ExecutionSettings;
  bool OverrideValueOnAwake = false;  // at creation jump to the authored start instead of adopting the current value

  // Settings properties; negative times are stored as 0, loop counts below -1 as 0.
  float Delay() const { return BaseSettings.StartDelay; }
  void SetDelay(float seconds) { BaseSettings.StartDelay = seconds < 0.0f ? 0.0f : seconds; }
  float Duration() const { return BaseSettings.Duration; }
  void SetDuration(float seconds) { BaseSettings.Duration = seconds < 0.0f ? 0.0f : seconds; }
  engine::Ease EaseType() const { return BaseSettings.EaseType; }
  void SetEaseType(engine::Ease ease) { BaseSettings.EaseType = ease; }
  int LoopCount() const { return LoopSettings.LoopCount; }
  void SetLoopCount(int count) { LoopSettings.LoopCount = count < -1 ? 0 : count; }
  engine::LoopType LoopType() const { return LoopSettings.LoopType; }
  void SetLoopType(engine::LoopType type) { LoopSettings.LoopType = type; }
  bool CanBeInterrupted() const { return ExecutionSettings.CanBeInterrupted; }
  void SetCanBeInterrupted(bool v) { ExecutionSettings.CanBeInterrupted = v; }
  bool ExecuteOnEnable() const { return ExecutionSettings.ExecuteOnEnable; }
  void SetExecuteOnEnable(bool v) { ExecutionSettings.ExecuteOnEnable = v; }
  bool StraightOnEnable() const { return ExecutionSettings.StraightOnEnable; }
  void SetStraightOnEnable(bool v) { ExecutionSettings.StraightOnEnable = v; }
  bool ResetValueOnExecute() const { return ExecutionSettings.ResetValueOnExecute; }
  void SetResetValueOnExecute(bool v) { ExecutionSettings.ResetValueOnExecute = v; }

  // The library tween of the current run; inactive when idle or completed.
  const engine::Tween& CurrentTween() const { return _tween; }

  // Runs
  // Towards the finish value (straight) or the start value; ignored when CanBeExecuted is
  // false. Every run is recorded as straight.
  void Execute(bool straight) final;
  // Called by the library tween's completion.
  void OnExecutionCompelted() override;
  // True when no run plays or interruption is allowed (and the member's target is there).
  virtual bool CanBeExecuted() const;
  // Back to where the run began, delay included, and paused; no completion.
  virtual void Stop();
  // Ends the run where the value stands; no completion.
  virtual void Kill();
  virtual void Pause();

  // Values
  // Writes the start value (true) or the finish value (false) to the target.
  virtual void ResetValue(bool applyStartValue) { (void)applyStartValue; }
  // Takes the target's current value as the start value.
  virtual void ApplyCurrentValueAsStartValue() {}
  // The creation-time choice: jump to the authored start, or adopt the current value.
  virtual void CheckValueOverrideOnAwake();

  // Lifecycle
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override { Kill(); }

  static void Describe(engine::TypeInfo<TweenBase>& t) {
    t.Base<Executable>();
    t.Field("BaseSettings", &TweenBase::BaseSettings);
    t.Field("LoopSettings", &TweenBase::LoopSettings);
    t.Field("ExecutionSettings", &TweenBase::ExecutionSettings);
    t.Field("OverrideValueOnAwake", &TweenBase::OverrideValueOnAwake);
    t.Method<&TweenBase::Stop>("Stop");
    t.Method<&TweenBase::Kill>("Kill");
    t.Method<&TweenBase::Pause>("Pause");
  }

 protected:
  // The creation step's search for the target; false (after logging how to fix it) skips
  // CheckValueOverrideOnAwake.
  virtual bool FindTarget() { return true; }
  // The family's report of a missing target, for FindTarget: "There`s no <what> for
  // tween on <object>!", then how to fix it when `fix` is given. SliderValueTween words
  // its own.
  void ReportMissingTarget(std::string_view what, std::string_view fix = {}) const;
  // The library tween of a run from the current value to the run's destination; the
  // caller applies delay, ease, loops, time mode and completion.
  virtual engine::Tween CreateTween(bool straight) = 0;
  virtual bool AppliesLoops() const { return true; }

 private:
  engine::Tween _tween;
};

}  // namespace TweenComponents
