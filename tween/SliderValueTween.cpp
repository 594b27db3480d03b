#include "tween/SliderValueTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tween/ComponentValueTweens.h"

GALE_REGISTER_TYPE(TweenComponents::SliderValueTween);

namespace TweenComponents {

bool SliderValueTween::FindTarget() {
  if (engine::IsNull(Slider)) Slider = GetComponent<engine::ui::Slider>();
  if (engine::IsNotNull(Slider)) return true;
  engine::Log::Error("There`s no slider for " + GetGameObject().Name() + " tween!");
  return false;
}

void SliderValueTween::CheckValueOverrideOnAwake() {
  const engine::ui::Slider* target = Slider.Get();
  if (SetCurrentAsFinishValue && target != nullptr) FinishValue = target->Value();
  TweenBase::CheckValueOverrideOnAwake();
}

void SliderValueTween::ApplyCurrentValueAsStartValue() {
  if (const engine::ui::Slider* target = Slider.Get()) StartValue = target->Value();
}

void SliderValueTween::ResetValue(bool applyStartValue) {
  if (engine::ui::Slider* target = Slider.Get()) target->SetValue(applyStartValue ? StartValue : FinishValue);
}

engine::Tween SliderValueTween::CreateTween(bool straight) {
  return TweenComponentFloat(
      Slider, [](const engine::ui::Slider& target) { return target.Value(); },
      [](engine::ui::Slider& target, float v) { target.SetValue(v); }, straight ? FinishValue : StartValue, Duration());
}

}  // namespace TweenComponents
