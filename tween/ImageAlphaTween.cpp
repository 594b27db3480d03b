#include "tween/ImageAlphaTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tween/ComponentValueTweens.h"

GALE_REGISTER_TYPE(TweenComponents::ImageAlphaTween);

namespace TweenComponents {

bool ImageAlphaTween::FindTarget() {
  if (engine::IsNull(TargetImage)) TargetImage = GetComponent<engine::ui::Image>();
  if (engine::IsNotNull(TargetImage)) return true;
  engine::Log::Error("There`s no Image for tween on " + GetGameObject().Name() + "!");
  return false;
}

void ImageAlphaTween::CheckValueOverrideOnAwake() {
  const engine::ui::Image* target = TargetImage.Get();
  if (SetCurrentAlphaAsFinishValue && target != nullptr) EndAlpha = target->color.a;
  TweenBase::CheckValueOverrideOnAwake();
}

void ImageAlphaTween::ApplyCurrentValueAsStartValue() {
  if (const engine::ui::Image* target = TargetImage.Get()) StartAlpha = target->color.a;
}

void ImageAlphaTween::ResetValue(bool applyStartValue) {
  if (engine::ui::Image* target = TargetImage.Get()) target->color.a = applyStartValue ? StartAlpha : EndAlpha;
}

engine::Tween ImageAlphaTween::CreateTween(bool straight) {
  return TweenComponentAlpha(TargetImage, &engine::ui::Image::color, straight ? EndAlpha : StartAlpha, Duration());
}

}  // namespace TweenComponents
