#include "tween/ShakePositionTween.h"

#include "engine/tween/Tweens.h"

GALE_REGISTER_TYPE(TweenComponents::ShakePositionTween);

namespace TweenComponents {

bool ShakePositionTween::FindTarget() {
  if (engine::IsNull(TransformToChange)) TransformToChange = &GetTransform();
  return true;
}

// A shake has no direction: backward runs shake the same way.
engine::Tween ShakePositionTween::CreateTween(bool) {
  return engine::Tweens::ShakePosition(*TransformToChange, Duration(), Strength, Vibrato, Randomness, Snapping,
                                       FadeOut);
}

}  // namespace TweenComponents
