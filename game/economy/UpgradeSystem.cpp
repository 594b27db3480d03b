/*
 * Looks up an upgrade's stored level and the price of the next one, and raises levels. Awake
 * indexes the config's price lists by key; price queries and TryUpgrade then use PricesOf for the
 * list and EffectiveLevel for the position in it. Awake must run first: with a config set but no
 * index, PricesOf throws. No level is kept here; it is read from the player's resources on each
 * call.
 */
#include "game/economy/UpgradeSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/audio/GameAudio.h"
#include "game/effects/GameEffects.h"
#include "util/Exceptions.h"

GALE_REGISTER_TYPE(Tarvell::Upgrade::UpgradeSystem);

namespace Tarvell::Upgrade {

void UpgradeSystem::Awake() {
  _priceDict.clear();
  if (IsNull(resourcesManager)) resourcesManager = engine::FindFirstObjectByType<PlayerResourcesManager>(true);
  if (IsNull(resourcesManager))
    engine::Log::Error("UpgradeSystem on '{}' has no resourcesManager: set it to the scene's PlayerResourcesManager",
                       GetGameObject().Name());
  const UpgradeSystemConfig* config = _config.Get();
  if (config == nullptr) {
    engine::Log::Error("UpgradeSystem on '{}' has no _config: set it to config/UpgradeSystemConfig.asset.json",
                       GetGameObject().Name());
    return;
  }
  for (std::size_t i = 0; i < config->Prices.size(); ++i) {
    const UpgradeKeys key = config->Prices[i].Key;
    if (_priceDict.count(key) != 0) {
      engine::Log::Error("{}: a second price list for {} (entry {}) is ignored; keep one list per upgrade",
                         config->Name(), UpgradeKeyName(key), i);
      continue;
    }
    _priceDict.emplace(key, i);
  }
  // A key missing here makes GetUpgradePrice and TryUpgrade throw later, while an empty list gives
  // -1 and false.
  for (UpgradeKeys key : {UpgradeKeys::Force, UpgradeKeys::Capacity, UpgradeKeys::Income})
    if (_priceDict.count(key) == 0)
      engine::Log::Error("{} has no price list for {}: add one (an empty list means it cannot be upgraded)",
                         config->Name(), UpgradeKeyName(key));
}

int UpgradeSystem::GetUpgradeLvl(UpgradeKeys key) const { return Resources()[UpgradeKeyName(key)]; }

// The level doubles as the index of the next price: with prices 10, 20, 30, level 1 gives 20, and
// level 3 is past the end, so -1.
int UpgradeSystem::GetUpgradePrice(UpgradeKeys key) const {
  const auto& prices = PricesOf(key);
  const std::size_t level = EffectiveLevel(key);
  return level < prices.size() ? prices[level] : -1;
}

bool UpgradeSystem::TryUpgrade(UpgradeKeys key) {
  const auto& prices = PricesOf(key);
  const std::size_t level = EffectiveLevel(key);
  if (level >= prices.size()) return false;
  // Stored before the event is raised, so a listener that reads the level gets the new one. It
  // builds on the effective level, so a stored -4 becomes 1, not -3.
  Resources().SetValuePers(UpgradeKeyName(key), static_cast<int>(level) + 1);
  GameAudio::Play(GameSound::UpgradeBought);
  onStatsChanged.Raise(key);
  GameEffects::CelebrateAtTheTornado();
  return true;
}

const std::vector<std::int32_t>& UpgradeSystem::PricesOf(UpgradeKeys key) const {
  const auto it = _priceDict.find(key);
  const UpgradeSystemConfig* config = _config.Get();
  // Without its config (reported in Awake) nothing can be upgraded.
  static const std::vector<std::int32_t> kNothingToBuy;
  if (config == nullptr && key != UpgradeKeys::Invalid) return kNothingToBuy;
  // The index was taken in Awake, so it is checked against the list's present size before use.
  if (it == _priceDict.end() || config == nullptr || it->second >= config->Prices.size())
    throw KeyNotFoundException(UpgradeKeyName(key));
  return config->Prices[it->second].Prices;
}

std::size_t UpgradeSystem::EffectiveLevel(UpgradeKeys key) const {
  const int level = GetUpgradeLvl(key);
  return level < 0 ? 0 : static_cast<std::size_t>(level);
}

PlayerResourcesManager& UpgradeSystem::Resources() const { return *resourcesManager; }

}  // namespace Tarvell::Upgrade
