/*
 * Registers the fleeting counter, whose behaviour comes entirely from ResourceCounterText.
 */
#include "ui/widgets/ResourceFleetingFieldText.h"

GALE_REGISTER_TYPE(ResourceFleetingFieldText);
