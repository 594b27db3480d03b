/*
 * Captures, resets and animates a local scale, with StartScale and FinishScale as the shared state
 * of all four methods.
 */
#include "tween/ChangeScaleTween.h"

#include "engine/tween/Tweens.h"

GALE_REGISTER_TYPE(TweenComponents::ChangeScaleTween);

namespace TweenComponents {

void ChangeScaleTween::CheckValueOverrideOnAwake() {
  const engine::Transform* t = TransformToChange.Get();
  // An unset target leaves the authored finish as it is.
  if (SetCurrentScaleAsFinishValue && t != nullptr) FinishScale = t->LocalScale();
  TweenBase::CheckValueOverrideOnAwake();
}

void ChangeScaleTween::ApplyCurrentValueAsStartValue() {
  if (const engine::Transform* t = TransformToChange.Get()) StartScale = t->LocalScale();
}

void ChangeScaleTween::ResetValue(bool applyStartValue) {
  if (engine::Transform* t = TransformToChange.Get()) t->SetLocalScale(applyStartValue ? StartScale : FinishScale);
}

engine::Tween ChangeScaleTween::CreateTween(bool straight) {
  // With scales 1 and 2, a forward run heads for 2, a backward one for 1.
  return engine::Tweens::Scale(*TransformToChange, straight ? FinishScale : StartScale, Duration());
}

}  // namespace TweenComponents
