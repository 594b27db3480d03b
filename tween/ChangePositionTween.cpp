/*
 * Keeps the two ends of a local move in its fields: the captures overwrite them, and ResetValue
 * and CreateTween read them back.
 */
#include "tween/ChangePositionTween.h"

#include "engine/tween/Tweens.h"

GALE_REGISTER_TYPE(TweenComponents::ChangePositionTween);

namespace TweenComponents {

void ChangePositionTween::CheckValueOverrideOnAwake() {
  const engine::Transform* t = TransformToChange.Get();
  // Captured before the base step runs, so that step already finds the new finish.
  if (SetCurrentPositionAsFinishValue && t != nullptr) FinishPosition = t->LocalPosition();
  TweenBase::CheckValueOverrideOnAwake();
}

void ChangePositionTween::ApplyCurrentValueAsStartValue() {
  if (const engine::Transform* t = TransformToChange.Get()) StartPosition = t->LocalPosition();
}

void ChangePositionTween::ResetValue(bool applyStartValue) {
  if (engine::Transform* t = TransformToChange.Get())
    t->SetLocalPosition(applyStartValue ? StartPosition : FinishPosition);
}

engine::Tween ChangePositionTween::CreateTween(bool straight) {
  // Only the end is passed; StartPosition is the goal of backward runs.
  return engine::Tweens::LocalMove(*TransformToChange, straight ? FinishPosition : StartPosition, Duration(), false);
}

}  // namespace TweenComponents
