/*
 * Names the object whose slider is missing; FindTarget in FloatValueTween calls this before it
 * returns false.
 */
#include "tween/SliderValueTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(TweenComponents::SliderValueTween);

namespace TweenComponents {

void SliderValueTween::ReportMissing() const {
  engine::Log::Error("There`s no slider for {} tween!", GetGameObject().Name());
}

}  // namespace TweenComponents
