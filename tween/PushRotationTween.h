// Punches a transform's rotation: it swings by PushDelta (Euler degrees) and settles back.
// Authored on icons and world props as feedback; run by sequences, groups or itself.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class PushRotationTween final : public TweenBase {
 public:
  glm::vec3 PushDelta{0.0f};                         // degrees per axis, the farthest swing
  int BounceCount = 10;                              // swings before it settles, >= 0
  float Elasticity = 1.0f;                           // 0–1, how far each swing goes back past the start
  engine::Ref<engine::Transform> TransformToChange;  // unset: this object's transform

  static void Describe(engine::TypeInfo<PushRotationTween>& t) {
    t.Base<TweenBase>();
    t.Field("PushDelta", &PushRotationTween::PushDelta);
    t.Field("BounceCount", &PushRotationTween::BounceCount, engine::NotNegative());
    t.Field("Elasticity", &PushRotationTween::Elasticity);
    t.Field("TransformToChange", &PushRotationTween::TransformToChange);
  }

 protected:
  bool FindTarget() override;
  engine::Tween CreateTween(bool straight) override;
};

}  // namespace TweenComponents
