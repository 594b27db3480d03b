#include "tween/SpriteAlphaTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tween/ComponentValueTweens.h"

GALE_REGISTER_TYPE(TweenComponents::SpriteAlphaTween);

namespace TweenComponents {

bool SpriteAlphaTween::FindTarget() {
  if (engine::IsNull(TargetSprite)) TargetSprite = GetComponent<engine::SpriteRenderer>();
  if (engine::IsNotNull(TargetSprite)) return true;
  engine::Log::Error(
      fmt::format("There`s no sprite renderer for tween on {}! Set TargetSprite or add a SpriteRenderer to the object",
                  GetGameObject().Name()));
  return false;
}

void SpriteAlphaTween::CheckValueOverrideOnAwake() {
  const engine::SpriteRenderer* target = TargetSprite.Get();
  if (SetCurrentAlphaAsFinishValue && target != nullptr) EndAlpha = target->color.a;
  TweenBase::CheckValueOverrideOnAwake();
}

void SpriteAlphaTween::ApplyCurrentValueAsStartValue() {
  if (const engine::SpriteRenderer* target = TargetSprite.Get()) StartAlpha = target->color.a;
}

void SpriteAlphaTween::ResetValue(bool applyStartValue) {
  if (engine::SpriteRenderer* target = TargetSprite.Get()) target->color.a = applyStartValue ? StartAlpha : EndAlpha;
}

engine::Tween SpriteAlphaTween::CreateTween(bool straight) {
  return TweenComponentAlpha(TargetSprite, &engine::SpriteRenderer::color, straight ? EndAlpha : StartAlpha,
                             Duration());
}

}  // namespace TweenComponents
