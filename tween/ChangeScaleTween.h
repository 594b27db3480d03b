// Scales a transform (its local scale) between an authored start and finish. Authored on
// world and UI objects; run by sequences, groups, UI elements or itself when enabled.
#pragma once

#include <glm/vec3.hpp>

#include "tween/TargetedTween.h"

namespace TweenComponents {

class ChangeScaleTween final : public TransformTween {
 public:
  glm::vec3 StartScale{1.0f};                        // local scale at the start
  bool SetCurrentScaleAsFinishValue = false;         // at creation, the current local scale becomes the finish
  glm::vec3 FinishScale{1.0f};                       // local scale at the finish

  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<ChangeScaleTween>& t) {
    t.Base<TransformTween>();
    t.Field("StartScale", &ChangeScaleTween::StartScale);
    t.Field("SetCurrentScaleAsFinishValue", &ChangeScaleTween::SetCurrentScaleAsFinishValue);
    t.Field("FinishScale", &ChangeScaleTween::FinishScale);
  }

 protected:
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
