#include "game/zones/Building.h"

GALE_REGISTER_TYPE(Building);
