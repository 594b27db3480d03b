// Punches a transform's scale: it swells by ScaleChange and settles back to its scale.
// Authored on buttons, counters and pickups as feedback; run by sequences, groups or itself.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class PushScaleTween final : public TweenBase {
 public:
  glm::vec3 ScaleChange{0.0f};                       // added to the scale at the farthest swing
  int BounceCount = 10;                              // swings before it settles, >= 0
  float Elasticity = 1.0f;                           // 0–1, how far each swing goes back past the start
  engine::Ref<engine::Transform> TransformToChange;  // unset: this object's transform

  static void Describe(engine::TypeInfo<PushScaleTween>& t) {
    t.Base<TweenBase>();
    t.Field("ScaleChange", &PushScaleTween::ScaleChange);
    t.Field("BounceCount", &PushScaleTween::BounceCount, engine::NotNegative());
    t.Field("Elasticity", &PushScaleTween::Elasticity);
    t.Field("TransformToChange", &PushScaleTween::TransformToChange);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
