/*
 * Turns the gap between two world positions, measured once in CreateTween, into a relative move,
 * so a marker that moves later is not followed.
 */
#include "tween/ChangePositionToTransformTween.h"

#include "engine/tween/Tweens.h"

GALE_REGISTER_TYPE(TweenComponents::ChangePositionToTransformTween);

namespace TweenComponents {

bool ChangePositionToTransformTween::FindTarget() {
  if (engine::IsNull(TransformToChange)) TransformToChange = &GetTransform();
  return true;
}

engine::Tween ChangePositionToTransformTween::CreateTween(bool) {
  // From x 1 to x 4 the offset is 3.
  const glm::vec3 offset = TargetPosition->Position() - TransformToChange->Position();
  return engine::Tweens::BlendableMoveBy(*TransformToChange, offset, Duration());
}

}  // namespace TweenComponents
