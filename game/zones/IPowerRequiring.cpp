/*
 * Compares a power with the Force level: power 3 needs level 2, power 1 level 0.
 */
#include "game/zones/IPowerRequiring.h"

#include "game/tornado/Hurricane.h"

bool IPowerRequiring::IsReachedBy(const Hurricane& hurricane, int requiredPower) {
  return hurricane.Stats()->GetUpgradeLevel(Tarvell::Upgrade::UpgradeKeys::Force) >= requiredPower - 1;
}
