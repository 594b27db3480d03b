#include "tween/PushPositionTween.h"

#include "engine/tween/Tweens.h"

GALE_REGISTER_TYPE(TweenComponents::PushPositionTween);

namespace TweenComponents {

bool PushPositionTween::FindTarget() {
  if (engine::IsNull(TransformToChange)) TransformToChange = &GetTransform();
  return true;
}

// A punch has no direction: backward runs play the same swing.
engine::Tween PushPositionTween::CreateTween(bool) {
  return engine::Tweens::PunchPosition(*TransformToChange, PushDelta, Duration(), BounceCount, Elasticity, false);
}

}  // namespace TweenComponents
