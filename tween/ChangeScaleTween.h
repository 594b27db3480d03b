// Scales a transform (its local scale) between an authored start and finish. Authored on
// world and UI objects; run by sequences, groups, UI elements or itself when enabled.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class ChangeScaleTween final : public TweenBase {
 public:
  glm::vec3 StartScale{1.0f};                        // local scale at the start
  bool SetCurrentScaleAsFinishValue = false;         // at creation, the current local scale becomes the finish
  glm::vec3 FinishScale{1.0f};                       // local scale at the finish
  engine::Ref<engine::Transform> TransformToChange;  // unset: this object's transform

  bool CanBeExecuted() const override { return TweenBase::CanBeExecuted() && engine::IsNotNull(TransformToChange); }
  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<ChangeScaleTween>& t) {
    t.Base<TweenBase>();
    t.Field("StartScale", &ChangeScaleTween::StartScale);
    t.Field("SetCurrentScaleAsFinishValue", &ChangeScaleTween::SetCurrentScaleAsFinishValue);
    t.Field("FinishScale", &ChangeScaleTween::FinishScale);
    t.Field("TransformToChange", &ChangeScaleTween::TransformToChange);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
