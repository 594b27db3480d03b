// Shakes a transform's position around where it stands and ends there. Authored on UI
// and world objects that shake as feedback (a refused purchase); run by sequences, groups
// or itself; the direction of a run does not matter.
#pragma once

#include <glm/vec3.hpp>

#include "tween/TargetedTween.h"

namespace TweenComponents {

class ShakePositionTween final : public TransformTween {
 public:
  glm::vec3 Strength{1.0f};  // units per axis, the largest offset
  int Vibrato = 5;           // shakes per second, >= 0
  float Randomness = 0.0f;   // degrees 0–180, how far each shake turns from the last direction
  bool Snapping = false;     // rounds the shaken position to whole units
  bool FadeOut = true;       // shakes shrink towards the end

  static void Describe(engine::TypeInfo<ShakePositionTween>& t) {
    t.Base<TransformTween>();
    t.Field("Strength", &ShakePositionTween::Strength);
    t.Field("Vibrato", &ShakePositionTween::Vibrato, engine::NotNegative());
    t.Field("Randomness", &ShakePositionTween::Randomness);
    t.Field("Snapping", &ShakePositionTween::Snapping);
    t.Field("FadeOut", &ShakePositionTween::FadeOut);
  }

 protected:
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
