// Answers the tornado's statistics (drain rate, capacity, catch radius, gold multiplier,
// orbit band) from HurricaneStatsConfig at the current upgrade levels. A component on the
// tornado of each level scene; the tornado, zones, locked zones and pickables ask it.
// Nothing is cached, so a purchase shows at the next query.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/UpgradeSystem.h"
#include "game/tornado/HurricaneStatsConfig.h"

class HurricaneStats : public engine::Component {
 public:
  using UpgradeKeys = Tarvell::Upgrade::UpgradeKeys;

  engine::Ref<HurricaneStatsConfig> _config;                   // the numbers
  engine::Ref<Tarvell::Upgrade::UpgradeSystem> _upgradeSystem;  // injected

  int GetUpgradeLevel(UpgradeKeys key) const;
  float GetBlocksPerSecond() const;  // drain power per second
  int GetCapacity() const;
  float GetCatchRadius() const;  // m
  float GetIncomeMulti() const;
  glm::vec2 GetPickableHeightLimit() const;      // m: lowest, highest
  glm::vec2 GetPickableRadialDistLimit() const;  // m: lowest, highest

  const HurricaneStatsConfig& Config() const;
  Tarvell::Upgrade::UpgradeSystem& UpgradeSystem() const { return *_upgradeSystem; }

  static void Describe(engine::TypeInfo<HurricaneStats>& t) {
    t.Base<engine::Component>();
    t.Field("_config", &HurricaneStats::_config);
    t.Inject("_upgradeSystem", &HurricaneStats::_upgradeSystem);
  }

 private:
  // The list's entry at the key's level. A level beyond the list (prices grown past the
  // authored statistics, or a hand-edited save) reads the last entry, logged once per list.
  template <class V>
  V At(const std::vector<V>& list, UpgradeKeys key, const char* listName) const;

  mutable std::vector<std::string> reported_;
};
