// Fades the alpha of a text label's colour between an authored start and finish, keeping its
// red, green and blue. Authored on labels; run by sequences, groups, UI elements or itself.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class TextAlphaTween final : public TweenBase {
 public:
  float StartAlpha = 0.0f;                    // 0–1
  bool SetCurrentAlphaAsFinishValue = false;  // at creation, the current alpha becomes the finish
  float EndAlpha = 1.0f;                      // 0–1
  engine::Ref<engine::ui::Text> TargetText;   // unset: the text label on this object

  bool CanBeExecuted() const override { return TweenBase::CanBeExecuted() && engine::IsNotNull(TargetText); }
  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<TextAlphaTween>& t) {
    t.Base<TweenBase>();
    t.Field("StartAlpha", &TextAlphaTween::StartAlpha);
    t.Field("SetCurrentAlphaAsFinishValue", &TextAlphaTween::SetCurrentAlphaAsFinishValue);
    t.Field("EndAlpha", &TextAlphaTween::EndAlpha);
    t.Field("TargetText", &TextAlphaTween::TargetText);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
