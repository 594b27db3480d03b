/*
 * Stores both ends as Euler angles while the transform holds a quaternion, so each capture and
 * reset converts between the two.
 */
#include "tween/ChangeRotationTween.h"

#include "engine/core/MathUtil.h"
#include "engine/tween/Tweens.h"

GALE_REGISTER_TYPE(TweenComponents::ChangeRotationTween);

namespace TweenComponents {

void ChangeRotationTween::CheckValueOverrideOnAwake() {
  const engine::Transform* t = TransformToChange.Get();
  // Angles read back can differ from those once set: a turn of 370 degrees gives the same
  // orientation as 10.
  if (SetCurrentRotationAsFinishValue && t != nullptr) FinishValue = engine::QuatToEuler(t->LocalRotation());
  TweenBase::CheckValueOverrideOnAwake();
}

void ChangeRotationTween::ApplyCurrentValueAsStartValue() {
  if (const engine::Transform* t = TransformToChange.Get()) StartValue = engine::QuatToEuler(t->LocalRotation());
}

void ChangeRotationTween::ResetValue(bool applyStartValue) {
  // Without a target the reset is skipped.
  if (engine::Transform* t = TransformToChange.Get())
    t->SetLocalRotation(engine::EulerToQuat(applyStartValue ? StartValue : FinishValue));
}

engine::Tween ChangeRotationTween::CreateTween(bool straight) {
  return engine::Tweens::LocalRotate(*TransformToChange, straight ? FinishValue : StartValue, Duration());
}

}  // namespace TweenComponents
