/*
 * Registers the image fade; AlphaTween supplies what it does.
 */
#include "tween/ImageAlphaTween.h"

GALE_REGISTER_TYPE(TweenComponents::ImageAlphaTween);
