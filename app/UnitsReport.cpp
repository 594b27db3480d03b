/*
 * Takes a snapshot of the villagers and beach zones and joins it with the running totals of
 * VillagerTally, under two keys of the report. Villagers and Beach look the components up anew on
 * each call and keep nothing between calls, so the figures are those of that moment.
 */
#include "UnitsReport.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/villagers/FishAcceptZone.h"
#include "game/villagers/UnitBehaviourVillager.h"
#include "game/villagers/VillagerTally.h"

namespace app {
namespace {

using ToolsAndMechanics::Units::UnitBehaviourVillager;

// Seconds to the tenth, as the rest of the report shows times.
double Tenths(float seconds) { return std::round(static_cast<double>(seconds) * 10.0) / 10.0; }

nlohmann::json Villagers() {
  int idle = 0, toFish = 0, toHome = 0, toPile = 0;
  const VillagerTally& tally = engine::Engine::Get().Service<VillagerTally>();
  // A trip under way counts too: a villager that never arrives shows as an ever longer trip.
  float longest = tally.LongestTripSeconds();
  for (const UnitBehaviourVillager* v : engine::FindObjectsByType<UnitBehaviourVillager>()) {
    // There is no default case: a new State needs a case and a key here, or its villagers go
    // uncounted.
    switch (v->CurrentState()) {
      case UnitBehaviourVillager::State::Idle: ++idle; break;
      case UnitBehaviourVillager::State::ToFish: ++toFish; break;
      case UnitBehaviourVillager::State::ToHome: ++toHome; break;
      case UnitBehaviourVillager::State::ToGoldPile: ++toPile; break;
    }
    longest = std::max(longest, v->TripSeconds());
  }
  return {{"idle", idle},
          {"to_fish", toFish},
          {"to_home", toHome},
          {"to_pile", toPile},
          {"coins_delivered", tally.Coins()},
          {"gold_delivered", tally.Gold()},
          {"longest_trip_s", Tenths(longest)}};
}

// Sums over the zones: two with 3 and 2 fish lying give 5. Without a zone the three keys are still
// written, as 0.
nlohmann::json Beach() {
  int lying = 0, inFlight = 0, partsLeft = 0;
  for (const FishAcceptZone* zone : engine::FindObjectsByType<FishAcceptZone>()) {
    lying += static_cast<int>(zone->LyingFish().size());
    inFlight += static_cast<int>(zone->UpcomingFish().size());
    partsLeft += zone->PartsLeft();
  }
  return {{"lying", lying}, {"in_flight", inFlight}, {"parts_left", partsLeft}};
}

}  // namespace

// Replaces earlier entries under these keys; a null report becomes an object at the first one.
void FillUnitsReport(nlohmann::json& report) {
  report["villagers"] = Villagers();
  report["beach"] = Beach();
}

}  // namespace app
