/*
 * Each upgradable statistic takes the same path: its getter hands At a list and the key that
 * drives it, and At uses the key's current level as the index. The orbit band has no level and
 * comes straight from the configuration. Both _config and the injected _upgradeSystem must be set
 * before the first levelled query.
 */
#include "game/tornado/HurricaneStats.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "util/Exceptions.h"

GALE_REGISTER_TYPE(HurricaneStats);

const HurricaneStatsConfig& HurricaneStats::Config() const {
  if (IsNull(_config)) throw ArgumentNullException("_config");
  return *_config;
}

int HurricaneStats::GetUpgradeLevel(UpgradeKeys key) const { return _upgradeSystem->GetUpgradeLvl(key); }

float HurricaneStats::GetBlocksPerSecond() const {
  return At(Config().BlocksPerSecond, Config().ForceKey, "BlocksPerSecond");
}

int HurricaneStats::GetCapacity() const { return At(Config().Capacity, Config().CapacityKey, "Capacity"); }

float HurricaneStats::GetCatchRadius() const {
  return At(Config().CatchRadius, Config().CapacityKey, "CatchRadius");
}

float HurricaneStats::GetIncomeMulti() const {
  return At(Config().IncomeMultiplier, Config().IncomeKey, "IncomeMultiplier");
}

glm::vec2 HurricaneStats::GetPickableHeightLimit() const { return Config().PickableHeight; }

glm::vec2 HurricaneStats::GetPickableRadialDistLimit() const { return Config().PickableRadialDist; }

template <class V>
V HurricaneStats::At(const std::vector<V>& list, UpgradeKeys key, const char* listName) const {
  // A loaded asset never has an empty list (it is refused); one made in code is a misuse.
  if (list.empty()) throw ArgumentOutOfRangeException("index");
  const int level = GetUpgradeLevel(key);
  // The sign is tested first, because a negative level cast to size_t becomes a huge number. With
  // 5 entries, levels 0 to 4 read their own entry, level 7 reads the fifth and level -1 the first.
  if (level >= 0 && static_cast<std::size_t>(level) < list.size()) return list[static_cast<std::size_t>(level)];
  if (std::find(reported_.begin(), reported_.end(), listName) == reported_.end()) {
    reported_.emplace_back(listName);
    engine::Log::Error("{}: {} has {} entries but {} is at level {}; add entries up to that level (the last one is used)",
                       Config().Name(), listName, list.size(), Tarvell::Upgrade::UpgradeKeyName(key), level);
  }
  return level < 0 ? list.front() : list.back();
}
