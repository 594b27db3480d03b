// Scales a UI element (the local scale of its rect transform's object) between an
// authored start and finish. Authored on UI elements such as buttons and pop-ups; run by
// sequences, groups, UI elements or itself when enabled.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class ChangeScaleRectTween final : public TweenBase {
 public:
  glm::vec3 StartScale{1.0f};                                // local scale at the start
  bool SetCurrentScaleAsFinishValue = false;                 // at creation, the current scale becomes the finish
  glm::vec3 FinishScale{1.0f};                               // local scale at the finish
  engine::Ref<engine::ui::RectTransform> TransformToChange;  // unset: this object's rect transform

  bool CanBeExecuted() const override { return TweenBase::CanBeExecuted() && engine::IsNotNull(TransformToChange); }
  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<ChangeScaleRectTween>& t) {
    t.Base<TweenBase>();
    t.Field("StartScale", &ChangeScaleRectTween::StartScale);
    t.Field("SetCurrentScaleAsFinishValue", &ChangeScaleRectTween::SetCurrentScaleAsFinishValue);
    t.Field("FinishScale", &ChangeScaleRectTween::FinishScale);
    t.Field("TransformToChange", &ChangeScaleRectTween::TransformToChange);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
