// Punches a transform's rotation: it swings by PushDelta (Euler degrees) and settles back.
// Authored on icons and world props as feedback; run by sequences, groups or itself.
#pragma once

#include "engine/tween/Tweens.h"
#include "tween/PushTween.h"

namespace TweenComponents {

struct RotationPunch {
  static constexpr std::string_view kDeltaField = "PushDelta";  // degrees per axis
  static engine::Tween Play(engine::Transform& t, const glm::vec3& delta, float duration, int bounces, float elasticity) {
    return engine::Tweens::PunchRotation(t, delta, duration, bounces, elasticity);
  }
};

class PushRotationTween final : public PushTween<RotationPunch> {
 public:
  static void Describe(engine::TypeInfo<PushRotationTween>& t) { DescribePush(t); }
};

}  // namespace TweenComponents
