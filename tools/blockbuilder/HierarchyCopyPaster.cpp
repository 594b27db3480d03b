/*
 * Only registers the component type; its field is described in the header.
 */
#include "tools/blockbuilder/HierarchyCopyPaster.h"

GALE_REGISTER_TYPE(HierarchyCopyPaster);
