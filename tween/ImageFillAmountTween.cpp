#include "tween/ImageFillAmountTween.h"

#include "tween/ComponentValueTweens.h"

GALE_REGISTER_TYPE(TweenComponents::ImageFillAmountTween);

namespace TweenComponents {

bool ImageFillAmountTween::FindTarget() {
  if (engine::IsNull(TargetImage)) TargetImage = GetComponent<engine::ui::Image>();
  if (engine::IsNotNull(TargetImage)) return true;
  ReportMissingTarget("Image");
  return false;
}

void ImageFillAmountTween::CheckValueOverrideOnAwake() {
  const engine::ui::Image* target = TargetImage.Get();
  if (SetCurrentFillAsFinishValue && target != nullptr) FinishValue = target->FillAmount();
  TweenBase::CheckValueOverrideOnAwake();
}

void ImageFillAmountTween::ApplyCurrentValueAsStartValue() {
  if (const engine::ui::Image* target = TargetImage.Get()) StartValue = target->FillAmount();
}

void ImageFillAmountTween::ResetValue(bool applyStartValue) {
  if (engine::ui::Image* target = TargetImage.Get()) target->SetFillAmount(applyStartValue ? StartValue : FinishValue);
}

engine::Tween ImageFillAmountTween::CreateTween(bool straight) {
  return TweenComponentFloat(
      TargetImage, [](const engine::ui::Image& target) { return target.FillAmount(); },
      [](engine::ui::Image& target, float v) { target.SetFillAmount(v); }, straight ? FinishValue : StartValue,
      Duration());
}

}  // namespace TweenComponents
