// The price lists of the upgrades, at most one per key. An authored configuration asset
// (config/UpgradeSystemConfig.asset.json) that the start scene's UpgradeSystem refers to.
#pragma once

#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/PriceList.h"

namespace Tarvell::Upgrade {

class UpgradeSystemConfig : public engine::Asset {
 public:
  std::vector<PriceList> Prices;

  // Refused unless each of Force, Capacity and Income has exactly one list: every upgrade
  // button and the autopilot ask for the price of theirs.
  void OnLoaded(engine::LoadContext& ctx) override;

  static void Describe(engine::TypeInfo<UpgradeSystemConfig>& t) { t.Field("Prices", &UpgradeSystemConfig::Prices); }
};

}  // namespace Tarvell::Upgrade
