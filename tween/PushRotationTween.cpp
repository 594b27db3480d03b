/*
 * Registers the rotation punch; PushTween builds its tween.
 */
#include "tween/PushRotationTween.h"

GALE_REGISTER_TYPE(TweenComponents::PushRotationTween);
