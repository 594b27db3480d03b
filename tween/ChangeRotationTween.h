// Turns a transform's local rotation, given as Euler angles in degrees, between an
// authored start and finish by the shortest path. Authored on world and UI objects; run
// by sequences, groups, UI elements or itself when enabled.
#pragma once

#include <glm/vec3.hpp>

#include "tween/TargetedTween.h"

namespace TweenComponents {

class ChangeRotationTween final : public TransformTween {
 public:
  glm::vec3 StartValue{0.0f};                        // degrees, local Euler angles at the start
  bool SetCurrentRotationAsFinishValue = false;      // at creation, the current angles become the finish
  glm::vec3 FinishValue{0.0f};                       // degrees, local Euler angles at the finish

  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<ChangeRotationTween>& t) {
    t.Base<TransformTween>();
    t.Field("StartValue", &ChangeRotationTween::StartValue);
    t.Field("SetCurrentRotationAsFinishValue", &ChangeRotationTween::SetCurrentRotationAsFinishValue);
    t.Field("FinishValue", &ChangeRotationTween::FinishValue);
  }

 protected:
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
