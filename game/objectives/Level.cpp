#include "game/objectives/Level.h"

GALE_REGISTER_TYPE(Level);
