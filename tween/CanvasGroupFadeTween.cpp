/*
 * Gives the base tween its canvas group parts: finding the group, reading and writing its alpha,
 * and building the tween. StartAlpha and EndAlpha are shared by these steps, and either may be
 * replaced by the group's current alpha.
 */
#include "tween/CanvasGroupFadeTween.h"

#include "tween/ComponentValueTweens.h"

GALE_REGISTER_TYPE(TweenComponents::CanvasGroupFadeTween);

namespace TweenComponents {

bool CanvasGroupFadeTween::FindTarget() {
  // An authored target wins; the lookup on this object happens only when none is set.
  if (engine::IsNull(TargetCanvasGroup)) TargetCanvasGroup = GetComponent<engine::ui::CanvasGroup>();
  if (engine::IsNotNull(TargetCanvasGroup)) return true;
  ReportMissingTarget("canvas group", "Set TargetCanvasGroup or add a CanvasGroup to the object");
  return false;
}

void CanvasGroupFadeTween::CheckValueOverrideOnAwake() {
  const engine::ui::CanvasGroup* group = TargetCanvasGroup.Get();
  // Overwrites the authored EndAlpha, so later runs and resets use the captured value.
  if (SetCurrentAlphaAsFinishValue && group != nullptr) EndAlpha = group->Alpha();
  TweenBase::CheckValueOverrideOnAwake();
}

void CanvasGroupFadeTween::ApplyCurrentValueAsStartValue() {
  if (const engine::ui::CanvasGroup* group = TargetCanvasGroup.Get()) StartAlpha = group->Alpha();
}

void CanvasGroupFadeTween::ResetValue(bool applyStartValue) {
  if (engine::ui::CanvasGroup* group = TargetCanvasGroup.Get())
    group->SetAlpha(applyStartValue ? StartAlpha : EndAlpha);
}

// Only the end value is chosen here: a straight run heads for EndAlpha, a reverse one for
// StartAlpha.
engine::Tween CanvasGroupFadeTween::CreateTween(bool straight) {
  return TweenComponentFloat(
      TargetCanvasGroup, [](const engine::ui::CanvasGroup& g) { return g.Alpha(); },
      [](engine::ui::CanvasGroup& g, float a) { g.SetAlpha(a); }, straight ? EndAlpha : StartAlpha, Duration());
}

}  // namespace TweenComponents
