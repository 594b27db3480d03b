/*
 * Registers the fallback component's type so that scenes can hold it.
 */
#include "game/progression/LevelDataFallback.h"

GALE_REGISTER_TYPE(LevelDataFallback);
