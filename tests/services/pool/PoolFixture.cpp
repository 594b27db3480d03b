/*
 * Registers the fixture's component types so that prefab files can name them.
 */
#include "PoolFixture.h"

GALE_REGISTER_TYPE(pooltest::PoolService);
GALE_REGISTER_TYPE(pooltest::PooledProbe);
