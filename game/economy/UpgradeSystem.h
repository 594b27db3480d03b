// Levels and prices of the tornado's upgrades. Levels live as persistent player resources
// (so they reach the save), prices come from UpgradeSystemConfig. A component of the start
// scene, kept across loads; upgrade buttons call TryUpgrade after charging the gold, and
// the tornado statistics, the tornado and locked zones listen to onStatsChanged.
#pragma once

#include <cstddef>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/economy/UpgradeKeys.h"
#include "game/economy/UpgradeSystemConfig.h"

namespace Tarvell::Upgrade {

class UpgradeSystem : public engine::Component {
 public:
  engine::Ref<PlayerResourcesManager> resourcesManager;  // where the levels live
  engine::Event<UpgradeKeys> onStatsChanged;              // after a level rose
  engine::Ref<UpgradeSystemConfig> _config;

  // From 0; a level never stored reads 0. Works for every key.
  int GetUpgradeLvl(UpgradeKeys key) const;
  // The price of the next level, or -1 at the maximum level (a stored level beyond the
  // list counts as the maximum) and without a config. KeyNotFoundException for a key
  // without a price list: a config loaded from a file has one for each key.
  int GetUpgradePrice(UpgradeKeys key) const;
  // Raises the level by one below the maximum, without charging anything; true if it did.
  // KeyNotFoundException for a key without a price list.
  bool TryUpgrade(UpgradeKeys key);

  // Lifecycle
  void Awake() override;

  static void Describe(engine::TypeInfo<UpgradeSystem>& t) {
    t.Base<engine::Component>();
    t.Field("resourcesManager", &UpgradeSystem::resourcesManager);
    t.Field("_config", &UpgradeSystem::_config);
  }

 private:
  // Where in _config each key's list is: the lists are shared with the asset, not copied.
  const std::vector<std::int32_t>& PricesOf(UpgradeKeys key) const;
  // A negative level (a hand-edited save) counts as level 0.
  std::size_t EffectiveLevel(UpgradeKeys key) const;
  PlayerResourcesManager& Resources() const;

  std::map<UpgradeKeys, std::size_t> _priceDict;
};

}  // namespace Tarvell::Upgrade
