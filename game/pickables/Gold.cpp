/*
 * Pays gold at the moment a coin is captured. Trash's pick event reaches OnPick, which starts the
 * rise, turns profit into a payout and adds it to the player's gold, the ledger and the level's
 * own count. With a reference unbound, the coin still rises but pays nothing.
 */
#include "game/pickables/Gold.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "util/SaturatingAdd.h"

GALE_REGISTER_TYPE(Gold);

void Gold::Describe(engine::TypeInfo<Gold>& t) {
  t.Base<Trash>();
  t.Inject("resourcesManager", &Gold::resourcesManager);
  t.Inject("_hurricaneStats", &Gold::_hurricaneStats);
  t.Field("profit", &Gold::profit, engine::NotNegative());
}

int Gold::Payout(float incomeMultiplier, int profit) {
  const float scaled = incomeMultiplier * static_cast<float>(profit);
  // nearbyint follows the current rounding mode, which is to-nearest-even unless changed.
  const int previous = std::fegetround();
  // Ties go to the even number: 1.5 × 3 = 4.5 pays 4, while 1.5 × 1 pays 2.
  std::fesetround(FE_TONEAREST);
  const float rounded = std::nearbyint(scaled);
  std::fesetround(previous);
  // A float past the int range does not convert; such a coin pays the most gold there is.
  if (std::isnan(rounded)) return 0;
  if (rounded >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (rounded <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

void Gold::OnPick() {
  // Tested before Trash::OnPick sets _isPicked, so a repeated pick cannot pay twice.
  if (_isPicked) return;
  Trash::OnPick();
  if (IsNull(resourcesManager) || IsNull(_hurricaneStats)) {
    engine::Log::Error("Gold on '{}' cannot pay: bind PlayerResourcesManager and HurricaneStats in the scene's "
                       "installer",
                       GetGameObject().Name());
    return;
  }
  const int payout = Payout(_hurricaneStats->GetIncomeMulti(), profit);
  const int before = resourcesManager->DefaultValue();
  resourcesManager->SetDefaultValue(SaturatingAdd(before, payout));
  // Books the gold really added: 10 below the maximum, a payout of 25 is booked as 10, though the
  // level count below takes all 25.
  engine::Engine::Get().Service<GoldLedger>().Earn(source, resourcesManager->DefaultValue() - before);
  if (payout > 0)
    resourcesManager->SetValueFleeting(kLevelGoldKey,
                                       SaturatingAdd(resourcesManager->GetValueFleeting(kLevelGoldKey), payout));
}
