#include "tween/PushRotationTween.h"

#include "engine/tween/Tweens.h"

GALE_REGISTER_TYPE(TweenComponents::PushRotationTween);

namespace TweenComponents {

bool PushRotationTween::FindTarget() {
  if (engine::IsNull(TransformToChange)) TransformToChange = &GetTransform();
  return true;
}

// A punch has no direction: backward runs play the same swing.
engine::Tween PushRotationTween::CreateTween(bool) {
  return engine::Tweens::PunchRotation(*TransformToChange, PushDelta, Duration(), BounceCount, Elasticity);
}

}  // namespace TweenComponents
