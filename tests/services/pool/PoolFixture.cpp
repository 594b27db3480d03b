#include "PoolFixture.h"

GALE_REGISTER_TYPE(pooltest::Service);
GALE_REGISTER_TYPE(pooltest::Probe);
