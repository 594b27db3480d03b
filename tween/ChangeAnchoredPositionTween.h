// Moves a UI element's anchored position between an authored start and finish (x and y;
// z is kept at 0). Authored on UI elements (windows, HUD pieces); run by sequences,
// groups, UI elements or itself when enabled.
#pragma once

#include <glm/vec3.hpp>

#include "tween/TargetedTween.h"

namespace TweenComponents {

class ChangeAnchoredPositionTween final : public RectTransformTween {
 public:
  glm::vec3 StartPosition{0.0f};                 // canvas units, anchored position at the start (z ignored)
  bool SetCurrentPositionAsFinishValue = false;  // at creation, the current anchored position becomes the finish
  glm::vec3 FinishPosition{0.0f};                // canvas units, anchored position at the finish (z ignored)

  void ResetValue(bool applyStartValue) override;
  void ApplyCurrentValueAsStartValue() override;
  void CheckValueOverrideOnAwake() override;

  static void Describe(engine::TypeInfo<ChangeAnchoredPositionTween>& t) {
    t.Base<RectTransformTween>();
    t.Field("StartPosition", &ChangeAnchoredPositionTween::StartPosition);
    t.Field("SetCurrentPositionAsFinishValue", &ChangeAnchoredPositionTween::SetCurrentPositionAsFinishValue);
    t.Field("FinishPosition", &ChangeAnchoredPositionTween::FinishPosition);
  }

 protected:
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
