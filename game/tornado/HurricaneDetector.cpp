/*
 * Registers the detector type and nothing more; detection is left to derived types.
 */
#include "game/tornado/HurricaneDetector.h"

#include "game/tornado/Hurricane.h"

GALE_REGISTER_TYPE(HurricaneDetector);
