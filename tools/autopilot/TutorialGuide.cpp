#include "tools/autopilot/TutorialGuide.h"

#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "game/pickables/Fish.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "game/tornado/ObjectivePointer.h"
#include "game/zones/PickableZoneBase.h"
#include "tools/autopilot/BeachPilot.h"
#include "tools/autopilot/FishChase.h"
#include "engine/core/LiveInstances.h"
#include "tools/autopilot/SiteErrands.h"
#include "ui/tutorial/TutorialCatchFish.h"
#include "ui/tutorial/TutorialClearTrash.h"
#include "ui/tutorial/TutorialGetUpgrade.h"
#include "ui/tutorial/TutorialScript.h"

namespace {

using ToolsAndMechanics::Tutorial::TutorialCatchFish;
using ToolsAndMechanics::Tutorial::TutorialClearTrash;
using ToolsAndMechanics::Tutorial::TutorialGetUpgrade;
using ToolsAndMechanics::Tutorial::TutorialScript;

// The nearest piece of the zone the tornado can take now and would be given; the zone
// itself when the zone holds nothing at all, and none when what it holds is not wanted (a
// block no site needs beyond what is aboard): then what is aboard has to be delivered first,
// which the autopilot's own errands see to.
std::optional<glm::vec3> IntoZone(const Hurricane& hurricane, const PickableZoneBase& zone) {
  const glm::vec3 at = hurricane.GetTransform().Position();
  std::optional<glm::vec3> best;
  if (zone.Pickables().empty()) best = zone.GetTransform().Position();
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& entry : zone.Pickables()) {
    const IPickable* entity = entry.Get();
    const Pickable* p = entity != nullptr ? entity->Pickable() : nullptr;
    if (p == nullptr || !hurricane.IsCanTake(p) || !SiteErrands::Wanted(hurricane, *p)) continue;
    const glm::vec3 d = p->GetTransform().Position() - at;
    const float distance = glm::length(glm::vec2(d.x, d.z));
    if (distance < bestDistance) {
      best = p->GetTransform().Position();
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

const TutorialScript* TutorialGuide::Running() {
  const TutorialScript* running = nullptr;
  engine::ForEachLive<TutorialScript>([&](const TutorialScript& t) {
    if (t.IsRunning()) running = &t;
    return running == nullptr;
  });
  return running;
}

bool TutorialGuide::AllowsShopping() {
  const TutorialScript* running = Running();
  return running == nullptr || dynamic_cast<const TutorialGetUpgrade*>(running) != nullptr;
}

bool TutorialGuide::TeachesForce() { return dynamic_cast<const TutorialGetUpgrade*>(Running()) != nullptr; }

engine::GameObject* TutorialGuide::HandButton() {
  const auto* upgrade = dynamic_cast<const TutorialGetUpgrade*>(Running());
  if (upgrade == nullptr) return nullptr;
  const UpgradeBtn* button = upgrade->Button().Get();
  return button != nullptr ? &button->GetGameObject() : nullptr;
}

std::optional<glm::vec3> TutorialGuide::Lead(const Hurricane& hurricane, float tornadoSpeed) {
  const TutorialScript* running = Running();
  if (running == nullptr) return std::nullopt;
  // Fish chased for the lesson stay on board until the arrow turns to the beach.
  if (const auto* fishing = dynamic_cast<const TutorialCatchFish*>(running)) {
    if (IsNotNull(fishing->TargetFish())) {
      if (const auto chase = FishChase::Nearest(hurricane, tornadoSpeed)) return chase->meetAt;
      return std::nullopt;
    }
    // Nothing on board for the beach: catching one is the player's own idea.
    if (fishing->Caption() != fishing->_strCatch) return BeachPilot::Errand(hurricane);
  }
  // "Clear the Ocean" hides the arrow: the zone is still the place.
  if (const auto* trash = dynamic_cast<const TutorialClearTrash*>(running); trash != nullptr && IsNotNull(trash->zone))
    return IntoZone(hurricane, *trash->zone);
  const auto* pointer = hurricane.GetGameObject().GetComponentInChildren<ObjectivePointer>(true);
  if (pointer == nullptr || !pointer->GetGameObject().ActiveSelf()) return std::nullopt;
  const engine::Transform* target = pointer->Target().Get();
  if (target == nullptr) return std::nullopt;
  if (const auto* zone = target->GetGameObject().GetComponent<PickableZoneBase>()) return IntoZone(hurricane, *zone);
  return target->Position();
}
