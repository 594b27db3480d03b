#include "tween/PushScaleTween.h"

#include "engine/tween/Tweens.h"

GALE_REGISTER_TYPE(TweenComponents::PushScaleTween);

namespace TweenComponents {

bool PushScaleTween::FindTarget() {
  if (engine::IsNull(TransformToChange)) TransformToChange = &GetTransform();
  return true;
}

// A punch has no direction: backward runs play the same swing.
engine::Tween PushScaleTween::CreateTween(bool) {
  return engine::Tweens::PunchScale(*TransformToChange, ScaleChange, Duration(), BounceCount, Elasticity);
}

}  // namespace TweenComponents
