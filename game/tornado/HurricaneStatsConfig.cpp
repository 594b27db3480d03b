#include "game/tornado/HurricaneStatsConfig.h"

#include "engine/core/Log.h"

GALE_REGISTER_TYPE(HurricaneStatsConfig);

void HurricaneStatsConfig::Describe(engine::TypeInfo<HurricaneStatsConfig>& t) {
  t.Field("ForceKey", &HurricaneStatsConfig::ForceKey);
  t.Field("BlocksPerSecond", &HurricaneStatsConfig::BlocksPerSecond);
  t.Field("CapacityKey", &HurricaneStatsConfig::CapacityKey);
  t.Field("Capacity", &HurricaneStatsConfig::Capacity);
  t.Field("CatchRadius", &HurricaneStatsConfig::CatchRadius);
  t.Field("IncomeKey", &HurricaneStatsConfig::IncomeKey);
  t.Field("IncomeMultiplier", &HurricaneStatsConfig::IncomeMultiplier);
  t.Field("PickableHeight", &HurricaneStatsConfig::PickableHeight);
  t.Field("PickableRadialDist", &HurricaneStatsConfig::PickableRadialDist);
}

void HurricaneStatsConfig::OnLoaded() {
  const struct {
    const char* name;
    bool empty;
  } lists[] = {{"BlocksPerSecond", BlocksPerSecond.empty()},
               {"Capacity", Capacity.empty()},
               {"CatchRadius", CatchRadius.empty()},
               {"IncomeMultiplier", IncomeMultiplier.empty()}};
  for (const auto& list : lists)
    if (list.empty)
      engine::Log::Error("{}: {} is empty; give it one entry per upgrade level, starting with level 0", Name(),
                         list.name);
  if (Capacity.size() != CatchRadius.size())
    engine::Log::Warning("{}: Capacity has {} entries and CatchRadius {}; both follow {} and need the same count",
                         Name(), Capacity.size(), CatchRadius.size(), Tarvell::Upgrade::UpgradeKeyName(CapacityKey));
}
