// Turns a transform's local rotation, given as Euler angles in degrees, between an
// authored start and finish by the shortest path. Authored on world and UI objects; run
// by sequences, groups, UI elements or itself when enabled.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class ChangeRotationTween final : public TweenBase {
 public:
  glm::vec3 StartValue{0.0f};                        // degrees, local Euler angles at the start
  bool SetCurrentRotationAsFinishValue = false;      // at creation, the current angles become the finish
  glm::vec3 FinishValue{0.0f};                       // degrees, local Euler angles at the finish
  engine::Ref<engine::Transform> TransformToChange;  // unset: this object's transform

  bool CanBeExecuted() const override { return TweenBase::CanBeExecuted() && engine::IsNotNull(TransformToChange); }
  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<ChangeRotationTween>& t) {
    t.Base<TweenBase>();
    t.Field("StartValue", &ChangeRotationTween::StartValue);
    t.Field("SetCurrentRotationAsFinishValue", &ChangeRotationTween::SetCurrentRotationAsFinishValue);
    t.Field("FinishValue", &ChangeRotationTween::FinishValue);
    t.Field("TransformToChange", &ChangeRotationTween::TransformToChange);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
