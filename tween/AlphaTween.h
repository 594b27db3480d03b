// The alpha tweens' one body: fades the alpha of a target component's colour between an
// authored start and finish, keeping its red, green and blue. ImageAlphaTween,
// TextAlphaTween and SpriteAlphaTween are this template with their target kind; Accessor
// names the target's colour member, its authored field and how a missing one is reported.
#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "tween/ComponentValueTweens.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

// Accessor provides: kColor (the target's colour member), kTargetField (the authored name
// of Target), kWhat and kFix (the missing-target report).
template <class TTarget, class Accessor>
class AlphaTween : public TweenBase {
 public:
  float StartAlpha = 0.0f;                    // 0–1
  bool SetCurrentAlphaAsFinishValue = false;  // at creation, the current alpha becomes the finish
  float EndAlpha = 1.0f;                      // 0–1
  engine::Ref<TTarget> Target;                // unset: the TTarget on this object

  bool CanBeExecuted() const override { return TweenBase::CanBeExecuted() && engine::IsNotNull(Target); }

  void ResetValue(bool applyStartValue) override {
    if (TTarget* target = Target.Get()) Alpha(*target) = applyStartValue ? StartAlpha : EndAlpha;
  }

  void ApplyCurrentValueAsStartValue() override {
    if (TTarget* target = Target.Get()) StartAlpha = Alpha(*target);
  }

  void CheckValueOverrideOnAwake() override {
    if (TTarget* target = Target.Get(); SetCurrentAlphaAsFinishValue && target != nullptr) EndAlpha = Alpha(*target);
    TweenBase::CheckValueOverrideOnAwake();
  }

  // The fields of every alpha tween, in their authored order; called by each member's Describe.
  template <class Self>
  static void DescribeAlpha(engine::TypeInfo<Self>& t) {
    t.template Base<TweenBase>();
    t.Field("StartAlpha", &AlphaTween::StartAlpha);
    t.Field("SetCurrentAlphaAsFinishValue", &AlphaTween::SetCurrentAlphaAsFinishValue);
    t.Field("EndAlpha", &AlphaTween::EndAlpha);
    t.Field(std::string(Accessor::kTargetField), &AlphaTween::Target);
  }

 protected:
  bool FindTarget() override {
    if (engine::IsNull(Target)) Target = GetComponent<TTarget>();
    if (engine::IsNotNull(Target)) return true;
    ReportMissingTarget(Accessor::kWhat, Accessor::kFix);
    return false;
  }

  engine::Tween CreateTween(bool straight) override {
    return TweenComponentAlpha(Target, Accessor::kColor, straight ? EndAlpha : StartAlpha, Duration());
  }

 private:
  static float& Alpha(TTarget& target) { return (target.*Accessor::kColor).a; }
};

}  // namespace TweenComponents
