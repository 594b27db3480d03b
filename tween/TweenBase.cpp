#include "tween/TweenBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

GALE_REGISTER_TYPE(TweenComponents::TweenBase);

namespace TweenComponents {

void TweenBase::Awake() {
  if (!FindTarget()) return;
  CheckValueOverrideOnAwake();
}

void TweenBase::ReportMissingTarget(std::string_view what, std::string_view fix) const {
  if (fix.empty()) {
    engine::Log::Error("There`s no {} for tween on {}!", what, GetGameObject().Name());
  } else {
    engine::Log::Error("There`s no {} for tween on {}! {}", what, GetGameObject().Name(), fix);
  }
}

void TweenBase::OnEnable() {
  if (ExecutionSettings.ExecuteOnEnable) Execute(ExecutionSettings.StraightOnEnable);
}

void TweenBase::CheckValueOverrideOnAwake() {
  if (OverrideValueOnAwake) {
    ResetValue(true);
    return;
  }
  ApplyCurrentValueAsStartValue();
}

bool TweenBase::CanBeExecuted() const { return !_tween.IsPlaying() || ExecutionSettings.CanBeInterrupted; }

void TweenBase::Execute(bool straight) {
  if (!CanBeExecuted()) return;
  if (ExecutionSettings.ResetValueOnExecute) {
    Stop();
    ResetValue(straight);
  }
  Executable::Execute(true);

  engine::Tween tween = CreateTween(straight);
  tween.SetDelay(BaseSettings.StartDelay)
      .SetEase(engine::EaseFromId(static_cast<int>(BaseSettings.EaseType)))
      .SetUnscaledTime(BaseSettings.isTimeIndependent);
  if (AppliesLoops()) tween.SetLoops(LoopSettings.LoopCount, LoopSettings.LoopType);
  // Only the run's own tween reports: a superseded one that plays on (no reset, interruption
  // allowed) must not end the newer run or drop its handle.
  tween.OnComplete([self = engine::Ref<TweenBase>(this), id = tween.Id()] {
    TweenBase* me = self.Get();
    if (me != nullptr && me->_tween.Id() == id) me->OnExecutionCompelted();
  });
  // A replaced tween that no longer plays (rewound or paused) can never be reached again.
  if (_tween.IsActive() && !_tween.IsPlaying()) _tween.Kill();
  _tween = tween;
}

void TweenBase::OnExecutionCompelted() {
  _tween = engine::Tween();
  Executable::OnExecutionCompelted();
}

void TweenBase::Stop() {
  if (_tween.IsActive()) _tween.Rewind(true);
}

void TweenBase::Kill() {
  if (_tween.IsActive()) _tween.Kill();
}

void TweenBase::Pause() {
  if (_tween.IsActive()) _tween.Pause();
}

}  // namespace TweenComponents
