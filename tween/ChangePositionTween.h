// Moves a transform's local position between an authored start and finish. Authored on
// world and UI objects; run by sequences, groups, UI elements or itself when enabled.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class ChangePositionTween final : public TweenBase {
 public:
  glm::vec3 StartPosition{0.0f};                     // local position at the start
  bool SetCurrentPositionAsFinishValue = false;      // at creation, the current local position becomes the finish
  glm::vec3 FinishPosition{0.0f};                    // local position at the finish
  engine::Ref<engine::Transform> TransformToChange;  // unset: this object's transform

  bool CanBeExecuted() const override { return TweenBase::CanBeExecuted() && engine::IsNotNull(TransformToChange); }
  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<ChangePositionTween>& t) {
    t.Base<TweenBase>();
    t.Field("StartPosition", &ChangePositionTween::StartPosition);
    t.Field("SetCurrentPositionAsFinishValue", &ChangePositionTween::SetCurrentPositionAsFinishValue);
    t.Field("FinishPosition", &ChangePositionTween::FinishPosition);
    t.Field("TransformToChange", &ChangePositionTween::TransformToChange);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
