/*
 * Registers the text fade as an engine type; its behaviour is inherited.
 */
#include "tween/TextAlphaTween.h"

GALE_REGISTER_TYPE(TweenComponents::TextAlphaTween);
