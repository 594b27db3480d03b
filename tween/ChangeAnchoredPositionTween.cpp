/*
 * Reads and writes a rect's anchored position for the base tween, which finds its target elsewhere
 * in the class hierarchy. Start and finish are stored as three components, but only x and y reach
 * the rect.
 */
#include "tween/ChangeAnchoredPositionTween.h"

#include "engine/tween/Tweens.h"

GALE_REGISTER_TYPE(TweenComponents::ChangeAnchoredPositionTween);

namespace TweenComponents {

namespace {
glm::vec3 Captured(const engine::ui::RectTransform& rect) { return {rect.AnchoredPosition(), 0.0f}; }
}  // namespace

void ChangeAnchoredPositionTween::CheckValueOverrideOnAwake() {
  const engine::ui::RectTransform* rect = TransformToChange.Get();
  // Replaces the authored finish, so this must run before a tween or reset uses it.
  if (SetCurrentPositionAsFinishValue && rect != nullptr) FinishPosition = Captured(*rect);
  TweenBase::CheckValueOverrideOnAwake();
}

void ChangeAnchoredPositionTween::ApplyCurrentValueAsStartValue() {
  if (const engine::ui::RectTransform* rect = TransformToChange.Get()) StartPosition = Captured(*rect);
}

void ChangeAnchoredPositionTween::ResetValue(bool applyStartValue) {
  const glm::vec3& value = applyStartValue ? StartPosition : FinishPosition;
  if (engine::ui::RectTransform* rect = TransformToChange.Get()) rect->SetAnchoredPosition({value.x, value.y});
}

engine::Tween ChangeAnchoredPositionTween::CreateTween(bool straight) {
  const glm::vec3& to = straight ? FinishPosition : StartPosition;
  // The callbacks hold their own copy of the reference instead of this component, and look the
  // rect up on each call. If it is gone, reads give zero and writes do nothing. Creation itself
  // needs a live target, because SetTarget dereferences it.
  const engine::Ref<engine::ui::RectTransform> target = TransformToChange;
  return engine::Tweens::To<glm::vec2>(
             [target] {
               const engine::ui::RectTransform* rect = target.Get();
               return rect != nullptr ? rect->AnchoredPosition() : glm::vec2(0.0f);
             },
             [target](const glm::vec2& v) {
               if (engine::ui::RectTransform* rect = target.Get()) rect->SetAnchoredPosition(v);
             },
             glm::vec2(to.x, to.y), Duration())
      .SetTarget(*TransformToChange);
}

}  // namespace TweenComponents
