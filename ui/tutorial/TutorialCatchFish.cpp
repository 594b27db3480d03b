/*
 * Leads the tornado to one fish after another, counts changes of its load, and then sends it to
 * the beach. StepGoFish picks a target and registers a one-time delegate that either calls
 * StepGoFish again or moves on to StepGoBeach. When no fish qualifies but a reachable fish zone
 * exists, waitingForFish_ is set and Update polls until a fish can be chosen. The first landing at
 * the beach completes the tutorial.
 */
#include "ui/tutorial/TutorialCatchFish.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "game/villagers/FishAcceptZone.h"
#include "game/zones/FishZone.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Tutorial::TutorialCatchFish);

namespace ToolsAndMechanics::Tutorial {

Fish* TutorialCatchFish::NearestCatchable() const {
  const glm::vec3 from = _hurricane->GetTransform().Position();
  Fish* best = nullptr;
  // Starting from the largest float lets the first eligible fish win. With distances 7, 4 and 4
  // the first of the two at 4 is kept, since the comparison is strict.
  float bestDistance = std::numeric_limits<float>::max();
  for (Fish* fish : engine::Engine::Get().FindObjectsByType<Fish>()) {
    if (!fish->IsSwimming() || !fish->IsStrongEnough(*_hurricane)) continue;
    const float d = glm::distance(fish->GetTransform().Position(), from);
    if (d < bestDistance) {
      best = fish;
      bestDistance = d;
    }
  }
  return best;
}

// Returns the first zone within the tornado's power, not the nearest. Null makes StepGoFish skip
// straight to the beach.
FishZone* TutorialCatchFish::LiftableFishZone() const {
  for (FishZone* zone : engine::Engine::Get().FindObjectsByType<FishZone>())
    if (IPowerRequiring::IsReachedBy(*_hurricane, zone->RequiredPower())) return zone;
  return nullptr;
}

void TutorialCatchFish::Update() {
  StepTutorial::Update();
  if (!waitingForFish_ || NearestCatchable() == nullptr) return;
  // Dropped before the step starts, since StepGoFish chooses the fish afresh and may set the flag
  // again.
  waitingForFish_ = false;
  StepGoFish();
}

void TutorialCatchFish::StepGoFish() {
  Fish* fish = NearestCatchable();
  target_ = fish;
  waitingForFish_ = false;
  if (fish == nullptr) {
    FishZone* zone = LiftableFishZone();
    if (zone == nullptr) return StepGoBeach();
    // Its fish are still to come (zones fill their water when they start): lead to the
    // water and choose a fish once one swims.
    SetCaption(_strCatch);
    PointAt(zone);
    // No delegate is registered on this path, so this flag is what lets Update resume the step.
    waitingForFish_ = true;
    return;
  }
  SetCaption(_strCatch);
  PointAt(fish);
  const engine::Ref<Hurricane> tornado = _hurricane;
  const auto changed = engine::Delegate<>::Owned(this, [this] {
    ClearAction();
    ++counterFish;
    // With wantedFish at 5 and a count from 0, the fourth change gives 4 < 5 and another fish; the
    // fifth gives 5 and the beach.
    if (counterFish < wantedFish)
      StepGoFish();
    else
      StepGoBeach();
  });
  tornado->onCapacityChange.Add(changed);
  SetClearAction([tornado, changed] {
    if (Hurricane* h = tornado.Get()) h->onCapacityChange.Remove(changed);
  });
}

void TutorialCatchFish::StepGoBeach() {
  FishAcceptZone* beach = engine::Engine::Get().FindFirstObjectByType<FishAcceptZone>();
  if (beach == nullptr) return CompleteWithout("beach");
  SetCaption(_strDeposit);
  PointAt(beach);
  Watch(beach, "beach");
  const engine::Ref<FishAcceptZone> zone = beach;
  const auto landed = engine::Delegate<>::Owned(this, [this] {
    ClearAction();
    Complete();
  });
  beach->onFishPlaced.Add(landed);
  SetClearAction([zone, landed] {
    if (FishAcceptZone* z = zone.Get()) z->onFishPlaced.Remove(landed);
  });
}

}  // namespace ToolsAndMechanics::Tutorial
