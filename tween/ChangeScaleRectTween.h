// Scales a UI element (the local scale of its rect transform's object) between an
// authored start and finish. Authored on UI elements such as buttons and pop-ups; run by
// sequences, groups, UI elements or itself when enabled.
#pragma once

#include <glm/vec3.hpp>

#include "tween/TargetedTween.h"

namespace TweenComponents {

class ChangeScaleRectTween final : public RectTransformTween {
 public:
  glm::vec3 StartScale{1.0f};                                // local scale at the start
  bool SetCurrentScaleAsFinishValue = false;                 // at creation, the current scale becomes the finish
  glm::vec3 FinishScale{1.0f};                               // local scale at the finish

  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<ChangeScaleRectTween>& t) {
    t.Base<RectTransformTween>();
    t.Field("StartScale", &ChangeScaleRectTween::StartScale);
    t.Field("SetCurrentScaleAsFinishValue", &ChangeScaleRectTween::SetCurrentScaleAsFinishValue);
    t.Field("FinishScale", &ChangeScaleRectTween::FinishScale);
  }

 protected:
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
