// Moves a transform's local position between an authored start and finish. Authored on
// world and UI objects; run by sequences, groups, UI elements or itself when enabled.
#pragma once

#include <glm/vec3.hpp>

#include "tween/TargetedTween.h"

namespace TweenComponents {

class ChangePositionTween final : public TransformTween {
 public:
  glm::vec3 StartPosition{0.0f};                     // local position at the start
  bool SetCurrentPositionAsFinishValue = false;      // at creation, the current local position becomes the finish
  glm::vec3 FinishPosition{0.0f};                    // local position at the finish

  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<ChangePositionTween>& t) {
    t.Base<TransformTween>();
    t.Field("StartPosition", &ChangePositionTween::StartPosition);
    t.Field("SetCurrentPositionAsFinishValue", &ChangePositionTween::SetCurrentPositionAsFinishValue);
    t.Field("FinishPosition", &ChangePositionTween::FinishPosition);
  }

 protected:
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
