/*
 * Registers the sprite fade as an engine type; its behaviour is inherited.
 */
#include "tween/SpriteAlphaTween.h"

GALE_REGISTER_TYPE(TweenComponents::SpriteAlphaTween);
