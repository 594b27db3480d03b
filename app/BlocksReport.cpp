/*
 * Tests by dynamic_cast whether an objective is a building site and leaves the entry as it was for
 * any other kind.
 */
#include "BlocksReport.h"

#include "engine/core/GameObject.h"
#include "game/objectives/BuildingSite.h"

namespace app {

void BlocksReport::AddTo(nlohmann::json& entry, const engine::Component& objective) {
  const auto* site = dynamic_cast<const BuildingSite*>(&objective);
  if (site == nullptr) return;
  entry["blocks"] = {{"needed", site->PointsTotal()}, {"placed", site->PointsPlaced()}};
  entry["active"] = site->GetGameObject().ActiveInHierarchy();
}

}  // namespace app
