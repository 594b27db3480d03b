/*
 * Registers the position punch; PushTween builds its tween.
 */
#include "tween/PushPositionTween.h"

GALE_REGISTER_TYPE(TweenComponents::PushPositionTween);
