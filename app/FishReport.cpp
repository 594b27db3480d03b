/*
 * Walks the loaded fish zones once, adding each zone's swimming and caught fish to the overall
 * totals and to the entry of its kind. Zones of the same kind share one entry, and zones without a
 * template are gathered under the empty name.
 */
#include "FishReport.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/pickables/Fish.h"
#include "game/zones/FishZone.h"

namespace app {

namespace {

std::string KindOf(const FishZone& zone) {
  const auto* data = zone.fishPOD.Get();
  const engine::GameObject* fishTemplate = data != nullptr ? data->Template().Get() : nullptr;
  return fishTemplate != nullptr ? fishTemplate->Name() : "";
}

}  // namespace

void FishReport::Fill(nlohmann::json& report) {
  int alive = 0;
  int caught = 0;
  int scared = 0;
  nlohmann::json byKind = nlohmann::json::object();
  for (const FishZone* zone : engine::FindObjectsByType<FishZone>(true)) {
    const std::string kind = KindOf(*zone);
    // The zeros have to be there first, since get<int> below throws on a null value. Two zones of
    // one kind with 3 and 4 fish then give 7 alive.
    if (!byKind.contains(kind)) byKind[kind] = {{"alive", 0}, {"caught", 0}};
    nlohmann::json& entry = byKind[kind];
    const std::vector<Fish*> swimming = zone->SpawnedFish();
    entry["alive"] = entry["alive"].get<int>() + static_cast<int>(swimming.size());
    entry["caught"] = entry["caught"].get<int>() + zone->CaughtCount();
    alive += static_cast<int>(swimming.size());
    caught += zone->CaughtCount();
    for (const Fish* fish : swimming) scared += fish->IsScared() ? 1 : 0;
  }
  report["fish"] = {{"alive", alive}, {"caught", caught}, {"scared_now", scared}, {"by_kind", byKind}};
}

}  // namespace app
