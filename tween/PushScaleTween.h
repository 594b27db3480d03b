// Punches a transform's scale: it swells by its swing (authored as ScaleChange) and settles
// back to its scale. Authored on buttons, counters and pickups as feedback; run by
// sequences, groups or itself.
#pragma once

#include "engine/tween/Tweens.h"
#include "tween/PushTween.h"

namespace TweenComponents {

struct ScalePunch {
  static constexpr std::string_view kDeltaField = "ScaleChange";  // added to the scale at the farthest swing
  static engine::Tween Play(engine::Transform& t, const glm::vec3& delta, float duration, int bounces, float elasticity) {
    return engine::Tweens::PunchScale(t, delta, duration, bounces, elasticity);
  }
};

class PushScaleTween final : public PushTween<ScalePunch> {
 public:
  static void Describe(engine::TypeInfo<PushScaleTween>& t) { DescribePush(t); }
};

}  // namespace TweenComponents
