// Fades a canvas group's alpha between an authored start and finish; disabling the
// component puts the alpha back where the run began. Authored on windows and HUD panels;
// run by sequences, groups, UI elements or itself when enabled.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class CanvasGroupFadeTween final : public TweenBase {
 public:
  float StartAlpha = 0.0f;                                 // 0–1
  bool SetCurrentAlphaAsFinishValue = false;               // at creation, the current alpha becomes the finish
  float EndAlpha = 1.0f;                                   // 0–1
  engine::Ref<engine::ui::CanvasGroup> TargetCanvasGroup;  // unset: the canvas group on this object

  bool CanBeExecuted() const override { return TweenBase::CanBeExecuted() && engine::IsNotNull(TargetCanvasGroup); }
  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  void OnDisable() override { Stop(); }

  static void Describe(engine::TypeInfo<CanvasGroupFadeTween>& t) {
    t.Base<TweenBase>();
    t.Field("StartAlpha", &CanvasGroupFadeTween::StartAlpha);
    t.Field("SetCurrentAlphaAsFinishValue", &CanvasGroupFadeTween::SetCurrentAlphaAsFinishValue);
    t.Field("EndAlpha", &CanvasGroupFadeTween::EndAlpha);
    t.Field("TargetCanvasGroup", &CanvasGroupFadeTween::TargetCanvasGroup);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
