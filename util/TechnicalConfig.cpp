/*
 * Registers the configuration type so its described fields can be loaded.
 */
#include "util/TechnicalConfig.h"

GALE_REGISTER_TYPE(TechnicalConfig);
