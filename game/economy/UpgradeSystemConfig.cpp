/*
 * Checks a loaded price configuration: the first loop rejects keys outside the three upgrades and
 * repeated ones, the second finds upgrades left without a list. Both use the seen flags, indexed
 * by the key's number, so kKeys must stay in enum order starting at 0.
 */
#include "game/economy/UpgradeSystemConfig.h"

#include <nlohmann/json.hpp>

GALE_REGISTER_TYPE(Tarvell::Upgrade::UpgradeSystemConfig);

namespace Tarvell::Upgrade {

void UpgradeSystemConfig::OnLoaded(engine::LoadContext& ctx) {
  constexpr UpgradeKeys kKeys[] = {UpgradeKeys::Force, UpgradeKeys::Capacity, UpgradeKeys::Income};
  auto scope = ctx.Key("Prices");
  bool seen[std::size(kKeys)] = {};
  for (std::size_t i = 0; i < Prices.size(); ++i) {
    auto item = ctx.Index(i);
    auto key = ctx.Key("Key");
    const auto k = static_cast<std::int32_t>(Prices[i].Key);
    // The range comes first because k indexes seen below; Invalid is -1 and is caught here.
    if (k < 0 || k >= static_cast<std::int32_t>(std::size(kKeys)))
      ctx.Fail("an upgrade key (0 Force, 1 Capacity, 2 Income)", k);
    if (seen[k]) ctx.Fail("expected one price list per upgrade, found a second one for " + UpgradeKeyName(Prices[i].Key));
    seen[k] = true;
  }
  for (std::size_t k = 0; k < std::size(kKeys); ++k)
    if (!seen[k])
      ctx.Fail("expected a price list for each of Force, Capacity and Income, found none for " + UpgradeKeyName(kKeys[k]) +
               " (an empty list means it cannot be upgraded)");
}

}  // namespace Tarvell::Upgrade
