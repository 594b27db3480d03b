/*
 * Reaches the scale through the rect's transform, both to capture or reset an end value and to
 * build the tween between them.
 */
#include "tween/ChangeScaleRectTween.h"

#include "engine/tween/Tweens.h"

GALE_REGISTER_TYPE(TweenComponents::ChangeScaleRectTween);

namespace TweenComponents {

void ChangeScaleRectTween::CheckValueOverrideOnAwake() {
  const engine::ui::RectTransform* rect = TransformToChange.Get();
  // Replaces the authored finish, and does so before the base step so that it sees the captured
  // scale.
  if (SetCurrentScaleAsFinishValue && rect != nullptr) FinishScale = rect->GetTransform().LocalScale();
  TweenBase::CheckValueOverrideOnAwake();
}

void ChangeScaleRectTween::ApplyCurrentValueAsStartValue() {
  if (const engine::ui::RectTransform* rect = TransformToChange.Get()) StartScale = rect->GetTransform().LocalScale();
}

void ChangeScaleRectTween::ResetValue(bool applyStartValue) {
  if (engine::ui::RectTransform* rect = TransformToChange.Get())
    rect->GetTransform().SetLocalScale(applyStartValue ? StartScale : FinishScale);
}

engine::Tween ChangeScaleRectTween::CreateTween(bool straight) {
  // Dereferences the target without a check, so it must be set by now.
  return engine::Tweens::Scale(TransformToChange->GetTransform(), straight ? FinishScale : StartScale, Duration());
}

}  // namespace TweenComponents
