// Punches a transform's position: it swings away by PushDelta and settles back where it was.
// Authored on buttons, icons and world props as feedback; run by sequences, groups or itself.
#pragma once

#include "engine/tween/Tweens.h"
#include "tween/PushTween.h"

namespace TweenComponents {

struct PositionPunch {
  static constexpr std::string_view kDeltaField = "PushDelta";  // units, world axes
  static engine::Tween Play(engine::Transform& t, const glm::vec3& delta, float duration, int bounces, float elasticity) {
    return engine::Tweens::PunchPosition(t, delta, duration, bounces, elasticity, false);
  }
};

class PushPositionTween final : public PushTween<PositionPunch> {
 public:
  static void Describe(engine::TypeInfo<PushPositionTween>& t) { DescribePush(t); }
};

}  // namespace TweenComponents
