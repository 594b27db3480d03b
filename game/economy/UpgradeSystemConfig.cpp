#include "game/economy/UpgradeSystemConfig.h"

GALE_REGISTER_TYPE(Tarvell::Upgrade::UpgradeSystemConfig);
