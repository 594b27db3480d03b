// Fills a UI image part-way, animating its fill amount between an authored start and finish.
// Authored on progress bars and cooldown rings; run by sequences, groups, UI elements or itself.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class ImageFillAmountTween final : public TweenBase {
 public:
  float StartValue = 0.0f;                     // fill amount 0–1
  bool SetCurrentFillAsFinishValue = false;    // at creation, the current value becomes the finish
  float FinishValue = 1.0f;                    // fill amount 0–1
  engine::Ref<engine::ui::Image> TargetImage;  // unset: the UI image on this object

  bool CanBeExecuted() const override { return TweenBase::CanBeExecuted() && engine::IsNotNull(TargetImage); }
  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<ImageFillAmountTween>& t) {
    t.Base<TweenBase>();
    t.Field("StartValue", &ImageFillAmountTween::StartValue);
    t.Field("SetCurrentFillAsFinishValue", &ImageFillAmountTween::SetCurrentFillAsFinishValue);
    t.Field("FinishValue", &ImageFillAmountTween::FinishValue);
    t.Field("TargetImage", &ImageFillAmountTween::TargetImage);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
