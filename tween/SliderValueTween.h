// Moves a slider's value between an authored start and finish (its listeners hear every step).
// Authored on HUD bars; run by sequences, groups, UI elements or itself when enabled.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class SliderValueTween final : public TweenBase {
 public:
  float StartValue = 0.0f;                 // slider value, between its minimum and maximum
  bool SetCurrentAsFinishValue = false;    // at creation, the current value becomes the finish
  float FinishValue = 1.0f;                // slider value, between its minimum and maximum
  engine::Ref<engine::ui::Slider> Slider;  // unset: the slider on this object

  bool CanBeExecuted() const override { return TweenBase::CanBeExecuted() && engine::IsNotNull(Slider); }
  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<SliderValueTween>& t) {
    t.Base<TweenBase>();
    t.Field("StartValue", &SliderValueTween::StartValue);
    t.Field("SetCurrentAsFinishValue", &SliderValueTween::SetCurrentAsFinishValue);
    t.Field("FinishValue", &SliderValueTween::FinishValue);
    t.Field("Slider", &SliderValueTween::Slider);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
