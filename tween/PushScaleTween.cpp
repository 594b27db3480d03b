/*
 * Registers the scale punch; PushTween builds its tween.
 */
#include "tween/PushScaleTween.h"

GALE_REGISTER_TYPE(TweenComponents::PushScaleTween);
