/*
 * Registers the fill tween; FloatValueTween supplies its behaviour.
 */
#include "tween/ImageFillAmountTween.h"

GALE_REGISTER_TYPE(TweenComponents::ImageFillAmountTween);
