#include "tween/ShakePositionTween.h"

#include "engine/tween/Tweens.h"

GALE_REGISTER_TYPE(TweenComponents::ShakePositionTween);

namespace TweenComponents {

// A shake has no direction: backward runs shake the same way.
engine::Tween ShakePositionTween::CreateTween(bool) {
  return engine::Tweens::ShakePosition(*TransformToChange, Duration(), Strength, Vibrato, Randomness, Snapping,
                                       FadeOut);
}

}  // namespace TweenComponents
