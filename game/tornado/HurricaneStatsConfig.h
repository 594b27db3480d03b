// The tornado's numbers: one list per upgradable statistic, indexed by the level of the
// upgrade that drives it, and the band inside the funnel where captured objects orbit. An
// authored configuration asset (config/HurricaneStatsConfig.asset.json) that
// HurricaneStats reads; pickables read the orbit band from it too.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/UpgradeKeys.h"

class HurricaneStatsConfig : public engine::Asset {
 public:
  using UpgradeKeys = Tarvell::Upgrade::UpgradeKeys;

  // Each list needs an entry for every reachable level: 0 up to the upgrade's price count.
  UpgradeKeys ForceKey = UpgradeKeys::Force;
  std::vector<float> BlocksPerSecond;  // drain power per second a linked zone gains, > 0
  UpgradeKeys CapacityKey = UpgradeKeys::Capacity;
  std::vector<int> Capacity;           // maximum capacity, in capacity units, ≥ 1
  std::vector<float> CatchRadius;      // m, radius of the catch volume, > 0
  UpgradeKeys IncomeKey = UpgradeKeys::Income;
  std::vector<float> IncomeMultiplier;  // times the gold value, ≥ 1
  glm::vec2 PickableHeight{0.5f, 4.0f};      // m above the tornado's origin: lowest (x), highest (y)
  glm::vec2 PickableRadialDist{0.5f, 1.5f};  // m from the axis before the width curve: lowest, highest

  // An empty list is refused: no level has a value to read from it.
  void OnLoaded(engine::LoadContext& ctx) override;

  static void Describe(engine::TypeInfo<HurricaneStatsConfig>& t);
};
