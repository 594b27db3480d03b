// The push tweens' one body: punches one property of a transform by an authored swing and
// lets it settle back where it was. PushPositionTween, PushRotationTween and
// PushScaleTween are this template with their punch; Punch names the authored field of
// the swing and plays the library's punch of that property.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "tween/TargetedTween.h"

namespace TweenComponents {

// Punch provides: kDeltaField (the authored name of PushDelta) and
// Play(transform, delta, duration, bounces, elasticity), the library tween.
template <class Punch>
class PushTween : public TransformTween {
 public:
  glm::vec3 PushDelta{0.0f};  // the farthest swing, in the unit of what is punched
  int BounceCount = 10;       // swings before it settles, >= 0
  float Elasticity = 1.0f;    // 0–1, how far each swing goes back past the start

  // The fields of every push tween, in their authored order; called by each member's Describe.
  template <class Self>
  static void DescribePush(engine::TypeInfo<Self>& t) {
    t.template Base<TransformTween>();
    t.Field(std::string(Punch::kDeltaField), &PushTween::PushDelta);
    t.Field("BounceCount", &PushTween::BounceCount, engine::NotNegative());
    t.Field("Elasticity", &PushTween::Elasticity);
  }

 protected:
  // A punch has no direction: backward runs play the same swing.
  engine::Tween CreateTween(bool) override {
    return Punch::Play(*TransformToChange, PushDelta, Duration(), BounceCount, Elasticity);
  }
};

}  // namespace TweenComponents
