// Fades the alpha of a UI image's colour between an authored start and finish, keeping its
// red, green and blue. Authored on HUD and window images; run by sequences, groups, UI elements or itself.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class ImageAlphaTween final : public TweenBase {
 public:
  float StartAlpha = 0.0f;                     // 0–1
  bool SetCurrentAlphaAsFinishValue = false;   // at creation, the current alpha becomes the finish
  float EndAlpha = 1.0f;                       // 0–1
  engine::Ref<engine::ui::Image> TargetImage;  // unset: the UI image on this object

  bool CanBeExecuted() const override { return TweenBase::CanBeExecuted() && engine::IsNotNull(TargetImage); }
  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<ImageAlphaTween>& t) {
    t.Base<TweenBase>();
    t.Field("StartAlpha", &ImageAlphaTween::StartAlpha);
    t.Field("SetCurrentAlphaAsFinishValue", &ImageAlphaTween::SetCurrentAlphaAsFinishValue);
    t.Field("EndAlpha", &ImageAlphaTween::EndAlpha);
    t.Field("TargetImage", &ImageAlphaTween::TargetImage);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
