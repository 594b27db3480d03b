#include "tween/TextAlphaTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tween/ComponentValueTweens.h"

GALE_REGISTER_TYPE(TweenComponents::TextAlphaTween);

namespace TweenComponents {

bool TextAlphaTween::FindTarget() {
  if (engine::IsNull(TargetText)) TargetText = GetComponent<engine::ui::Text>();
  if (engine::IsNotNull(TargetText)) return true;
  engine::Log::Error(fmt::format("There`s no text label for tween on {}! Set TargetText or add a Text to the object",
                                 GetGameObject().Name()));
  return false;
}

void TextAlphaTween::CheckValueOverrideOnAwake() {
  const engine::ui::Text* target = TargetText.Get();
  if (SetCurrentAlphaAsFinishValue && target != nullptr) EndAlpha = target->color.a;
  TweenBase::CheckValueOverrideOnAwake();
}

void TextAlphaTween::ApplyCurrentValueAsStartValue() {
  if (const engine::ui::Text* target = TargetText.Get()) StartAlpha = target->color.a;
}

void TextAlphaTween::ResetValue(bool applyStartValue) {
  if (engine::ui::Text* target = TargetText.Get()) target->color.a = applyStartValue ? StartAlpha : EndAlpha;
}

engine::Tween TextAlphaTween::CreateTween(bool straight) {
  return TweenComponentAlpha(TargetText, &engine::ui::Text::color, straight ? EndAlpha : StartAlpha, Duration());
}

}  // namespace TweenComponents
