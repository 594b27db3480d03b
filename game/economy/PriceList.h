// The gold prices of one upgrade, one per level: Prices[n] buys level n + 1 from level n,
// so the number of prices is the upgrade's maximum level. Authored inside
// UpgradeSystemConfig; read by UpgradeSystem.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/TypeRegistry.h"
#include "game/economy/UpgradeKeys.h"

namespace Tarvell::Upgrade {

class PriceList {
 public:
  UpgradeKeys Key = UpgradeKeys::Invalid;
  std::vector<std::int32_t> Prices;  // gold, each ≥ 0

  static void Describe(engine::TypeInfo<PriceList>& t) {
    t.Field("Key", &PriceList::Key);  // 0 Force, 1 Capacity, 2 Income
    t.Field("Prices", &PriceList::Prices, engine::NotNegative());
  }
};

}  // namespace Tarvell::Upgrade
