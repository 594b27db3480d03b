// The one body of the tweens that move a float a UI component holds between an authored
// start and finish: ImageFillAmountTween (an image's fill) and SliderValueTween (a
// slider's value) are this template with their target kind and its getter and setter;
// each member names its authored fields and reports a missing target.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "tween/ComponentValueTweens.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

template <class TTarget, float (TTarget::*Get)() const, void (TTarget::*Set)(float)>
class FloatValueTween : public TweenBase {
 public:
  float StartValue = 0.0f;
  bool SetCurrentAsFinishValue = false;  // at creation, the current value becomes the finish
  float FinishValue = 1.0f;
  engine::Ref<TTarget> Target;  // unset: the TTarget on this object

  bool CanBeExecuted() const override { return TweenBase::CanBeExecuted() && engine::IsNotNull(Target); }

  void ResetValue(bool applyStartValue) override {
    if (TTarget* target = Target.Get()) ((*target).*Set)(applyStartValue ? StartValue : FinishValue);
  }

  void ApplyCurrentValueAsStartValue() override {
    if (const TTarget* target = Target.Get()) StartValue = ((*target).*Get)();
  }

  void CheckValueOverrideOnAwake() override {
    if (const TTarget* target = Target.Get(); SetCurrentAsFinishValue && target != nullptr)
      FinishValue = ((*target).*Get)();
    TweenBase::CheckValueOverrideOnAwake();
  }

  // The fields of every such tween, in their authored order, under the member's names for
  // SetCurrentAsFinishValue and Target; called by each member's Describe.
  template <class Self>
  static void DescribeValue(engine::TypeInfo<Self>& t, std::string_view currentAsFinish, std::string_view target) {
    t.template Base<TweenBase>();
    t.Field("StartValue", &FloatValueTween::StartValue);
    t.Field(std::string(currentAsFinish), &FloatValueTween::SetCurrentAsFinishValue);
    t.Field("FinishValue", &FloatValueTween::FinishValue);
    t.Field(std::string(target), &FloatValueTween::Target);
  }

 protected:
  bool FindTarget() override {
    if (engine::IsNull(Target)) Target = GetComponent<TTarget>();
    if (engine::IsNotNull(Target)) return true;
    ReportMissing();
    return false;
  }
  virtual void ReportMissing() const = 0;

  engine::Tween CreateTween(bool straight) override {
    return TweenComponentFloat(
        Target, [](const TTarget& target) { return (target.*Get)(); }, [](TTarget& target, float v) { (target.*Set)(v); },
        straight ? FinishValue : StartValue, Duration());
  }
};

}  // namespace TweenComponents
