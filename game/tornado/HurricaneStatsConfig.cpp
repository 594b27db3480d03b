/*
 * Binds the statistics to their keys in the asset and then checks what a rule on a single field
 * cannot: that no list is empty and that the two lists driven by CapacityKey have the same length.
 */
#include "game/tornado/HurricaneStatsConfig.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

GALE_REGISTER_TYPE(HurricaneStatsConfig);

void HurricaneStatsConfig::Describe(engine::TypeInfo<HurricaneStatsConfig>& t) {
  t.Field("ForceKey", &HurricaneStatsConfig::ForceKey);
  t.Field("BlocksPerSecond", &HurricaneStatsConfig::BlocksPerSecond, engine::NotNegative());
  t.Field("CapacityKey", &HurricaneStatsConfig::CapacityKey);
  t.Field("Capacity", &HurricaneStatsConfig::Capacity, engine::NotNegative());
  t.Field("CatchRadius", &HurricaneStatsConfig::CatchRadius, engine::NotNegative());
  t.Field("IncomeKey", &HurricaneStatsConfig::IncomeKey);
  t.Field("IncomeMultiplier", &HurricaneStatsConfig::IncomeMultiplier, engine::NotNegative());
  t.Field("PickableHeight", &HurricaneStatsConfig::PickableHeight);
  t.Field("PickableRadialDist", &HurricaneStatsConfig::PickableRadialDist);
}

void HurricaneStatsConfig::OnLoaded(engine::LoadContext& ctx) {
  const struct {
    const char* name;
    bool empty;
  } lists[] = {{"BlocksPerSecond", BlocksPerSecond.empty()},
               {"Capacity", Capacity.empty()},
               {"CatchRadius", CatchRadius.empty()},
               {"IncomeMultiplier", IncomeMultiplier.empty()}};
  for (const auto& list : lists) {
    if (!list.empty) continue;
    // The scope needs a name: as a temporary it would already have ended when Fail is called.
    auto scope = ctx.Key(list.name);
    ctx.Fail("expected one entry per upgrade level, starting with level 0, found an empty list");
  }
  // With 6 capacities and 4 radii, levels 4 and 5 have their own capacity but share the fourth
  // radius.
  if (Capacity.size() == CatchRadius.size()) return;
  // Both follow one upgrade; the shorter one's last entry stands in for the levels it misses.
  auto scope = ctx.Key("CatchRadius");
  // Only a warning, because HurricaneStats::At can answer every level from a list that has at
  // least one entry.
  ctx.Warn(fmt::format("as many entries as Capacity ({}), since both follow {}", Capacity.size(),
                       Tarvell::Upgrade::UpgradeKeyName(CapacityKey)),
           CatchRadius, "the last entry of the shorter list stands in for the levels it misses");
}
