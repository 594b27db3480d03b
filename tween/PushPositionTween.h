// Punches a transform's position: it swings away by PushDelta and settles back where it was.
// Authored on buttons, icons and world props as feedback; run by sequences, groups or itself.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class PushPositionTween final : public TweenBase {
 public:
  glm::vec3 PushDelta{0.0f};                         // units, world axes, the farthest swing
  int BounceCount = 10;                              // swings before it settles, >= 0
  float Elasticity = 1.0f;                           // 0–1, how far each swing goes back past the start
  engine::Ref<engine::Transform> TransformToChange;  // unset: this object's transform

  static void Describe(engine::TypeInfo<PushPositionTween>& t) {
    t.Base<TweenBase>();
    t.Field("PushDelta", &PushPositionTween::PushDelta);
    t.Field("BounceCount", &PushPositionTween::BounceCount, engine::NotNegative());
    t.Field("Elasticity", &PushPositionTween::Elasticity);
    t.Field("TransformToChange", &PushPositionTween::TransformToChange);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
