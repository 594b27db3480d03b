/*
 * Turns the state of the level into joystick deflection and button taps, frame by frame. OnInput
 * is a ladder of early returns: win, start window, tutorial hand, shopping, tutorial lead, beach
 * errand, block delivery, fish, next pickable. The first rung that applies ends the frame, so
 * their order is the order of priorities. FindTornado has to succeed before the rungs below it,
 * because they dereference hurricane_ and joystick_ unchecked. Cached references, the pending tap
 * and the delivery state in errands_ carry over between frames; the target is chosen anew.
 */
#include "tools/autopilot/Autopilot.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/economy/UpgradeSystem.h"
#include "game/objectives/VictoryConditionResource.h"
#include "game/objectives/VictoryListener.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "game/tornado/MovingComponent.h"
#include "game/zones/FishZone.h"
#include "game/zones/GoldPile.h"
#include "game/zones/PickableSelfZone.h"
#include "game/zones/PickableZoneBase.h"
#include "game/zones/UpgradeZone.h"
#include "tools/autopilot/BeachPilot.h"
#include "tools/autopilot/FishChase.h"
#include "engine/core/LiveInstances.h"
#include "tools/autopilot/TutorialGuide.h"
#include "ui/widgets/StartGameBtn.h"
#include "ui/widgets/UpgradeBtn.h"

namespace {

bool Tappable(const engine::GameObject& go) {
  const auto* button = go.GetComponent<engine::ui::Button>();
  return button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable();
}

// A stop at `via` costs at most kDetour metres more than going from `from` to `to` straight.
bool OnTheWay(const glm::vec3& from, const glm::vec3& via, const glm::vec3& to) {
  // Height is ignored. Going from x 0 to x 6, a stop at x 3, z 1 adds 3.16 + 3.16 - 6 = 0.32 m and
  // passes; one at x 3, z 4 adds 5 + 5 - 6 = 4 m and fails.
  constexpr float kDetour = 2.0f;
  const auto flat = [](const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); };
  return flat(from, via) + flat(via, to) - flat(from, to) <= kDetour;
}

// Whether a zone with something left in it refuses the tornado for want of Force.
bool ForceNeeded(const Hurricane& hurricane) {
  bool needed = false;
  engine::ForEachLive<PickableZoneBase>([&](const PickableZoneBase& zone) {
    // Returning true only moves on to the next zone; needed is still false here, since the walk
    // stops at the first zone that sets it.
    if (dynamic_cast<const PickableSelfZone*>(&zone) != nullptr || zone.Pickables().empty()) return true;
    needed = zone.IsActiveAndEnabled() && !zone.IsStrongEnough(hurricane);
    return !needed;
  });
  if (needed) return true;
  engine::ForEachLive<FishZone>([&](const FishZone& zone) {
    needed = zone.IsActiveAndEnabled() && !IPowerRequiring::IsReachedBy(hurricane, zone.RequiredPower());
    return !needed;
  });
  return needed;
}

// The gold the level's win still waits for, 0 when it waits for none.
int GoldTarget(const PlayerResourcesManager& resources) {
  int target = 0;
  const std::string gold = resources.defaultResourceKey();
  engine::ForEachLive<VictoryListener>([&](const VictoryListener& listener) {
    for (const auto& condition : listener.conditions) {
      const auto* wanted = dynamic_cast<const VictoryConditionResource*>(condition.get());
      const GameResourceData* data = wanted != nullptr ? wanted->_resourceData.Get() : nullptr;
      // The largest amount counts when several conditions ask for gold: 100 and 250 give 250.
      // Conditions of another kind, or without resource data, leave data null and are skipped.
      if (data != nullptr && data->ID() == gold) target = std::max(target, wanted->_wantedAmount);
    }
  });
  return target;
}

}  // namespace

// Does no lookups of its own: it answers Invalid until FindTornado has filled hurricane_ and
// HandleUpgrade has filled upgrades_ and resources_.
Tarvell::Upgrade::UpgradeKeys Autopilot::NextPurchase() const {
  using Tarvell::Upgrade::UpgradeKeys;
  const Tarvell::Upgrade::UpgradeSystem* upgrades = upgrades_.Get();
  const PlayerResourcesManager* resources = resources_.Get();
  const Hurricane* hurricane = hurricane_.Get();
  if (upgrades == nullptr || resources == nullptr || hurricane == nullptr) return UpgradeKeys::Invalid;
  // A negative price means there is nothing to buy for that key; a price of 0 still counts as
  // open.
  const auto open = [&](UpgradeKeys key) { return upgrades->GetUpgradePrice(key) >= 0; };
  if (TutorialGuide::TeachesForce()) return open(UpgradeKeys::Force) ? UpgradeKeys::Force : UpgradeKeys::Invalid;
  const bool forceNeeded = ForceNeeded(*hurricane);
  const bool mayBuyForce = shopping_ == Shopping::Force || shopping_ == Shopping::Mixed;
  // With a target of 300 and 120 in hand, Mixed buys Force if some zone refuses the tornado and
  // otherwise saves, while Income buys nothing. At exactly 300 the normal rule below applies
  // again.
  if (GoldTarget(*resources) > resources->DefaultValue())
    return mayBuyForce && forceNeeded && open(UpgradeKeys::Force) ? UpgradeKeys::Force : UpgradeKeys::Invalid;
  UpgradeKeys key = UpgradeKeys::Invalid;
  switch (shopping_) {
    case Shopping::Force: key = UpgradeKeys::Force; break;
    case Shopping::Capacity: key = UpgradeKeys::Capacity; break;
    case Shopping::Income: key = UpgradeKeys::Income; break;
    case Shopping::Mixed:
      if (forceNeeded) {
        key = UpgradeKeys::Force;
      } else if (open(UpgradeKeys::Capacity) || open(UpgradeKeys::Income)) {
        const int capacity = open(UpgradeKeys::Capacity) ? upgrades->GetUpgradePrice(UpgradeKeys::Capacity) : -1;
        const int income = open(UpgradeKeys::Income) ? upgrades->GetUpgradePrice(UpgradeKeys::Income) : -1;
        // At least one of the two is open here, and -1 marks the closed one. Prices 50 and 50 pick
        // Capacity, 50 and 40 pick Income, and -1 and 40 pick Income, because a closed Capacity
        // must not pass as the cheaper one.
        key = income < 0 || (capacity >= 0 && capacity <= income) ? UpgradeKeys::Capacity : UpgradeKeys::Income;
      } else {
        key = UpgradeKeys::Force;
      }
      break;
  }
  // The single-key rules and the Force choices of Mixed have not been checked for a price yet, so
  // a key at its end turns into Invalid here.
  return open(key) ? key : UpgradeKeys::Invalid;
}

// Each reference is looked up again only once it is null. The result covers both, so after true
// the caller may use hurricane_ and joystick_ without a check.
bool Autopilot::FindTornado() {
  if (IsNull(hurricane_)) hurricane_ = engine::FirstLive<Hurricane>();
  const Hurricane* h = hurricane_.Get();
  if (h == nullptr) return false;
  if (IsNull(joystick_)) {
    // The joystick the movement reads, else the first one loaded.
    if (const auto* mover = h->GetComponent<MovingComponent>()) joystick_ = mover->_joystick;
    if (IsNull(joystick_)) joystick_ = engine::FindFirstObjectByType<engine::Joystick>();
  }
  return IsNotNull(joystick_);
}

void Autopilot::OnInput() {
  // Cleared before any early return, so that Target() does not report an old destination on a
  // frame that rests or taps.
  target_.reset();
  if (Won()) {
    // This runs before FindTornado, so a joystick may not have been found yet.
    if (IsNotNull(joystick_)) joystick_->SetInput(glm::vec2(0.0f));
    return;
  }
  if (HandleStartWindow()) return;
  if (!FindTornado()) return;
  if (engine::GameObject* shown = TutorialGuide::HandButton()) {
    joystick_->SetInput(glm::vec2(0.0f));
    TapWhenSettled(*shown);
    return;
  }
  if (TutorialGuide::AllowsShopping() && HandleUpgrade()) return;
  const Hurricane& h = *hurricane_;
  errands_.Refresh(h);
  const MovingComponent* mover = h.GetComponent<MovingComponent>();
  // Without a mover the speed is 0, and FishChase::Lead then answers with the fish's present
  // position instead of dividing by it.
  const float speed = mover != nullptr ? mover->_speed : 0.0f;
  if (const auto lead = TutorialGuide::Lead(h, speed)) {
    target_ = *lead;
    Steer(h.GetTransform().Position(), *target_);
    return;
  }
  if (const auto errand = BeachPilot::Errand(h)) {
    target_ = *errand;
    Steer(h.GetTransform().Position(), *target_);
    return;
  }
  const Pickable* next = ChooseTarget(h);
  const bool moreBlocks = next != nullptr && next->PickableType == PickableType::Block;
  if (const auto site = errands_.Delivery(h, moreBlocks)) {
    target_ = *site;
    Steer(h.GetTransform().Position(), *target_);
    return;
  }
  const glm::vec3 at = h.GetTransform().Position();
  // Fish pay only through the beach's slow unloading, so the level's own sources come first:
  // a fish is taken when it lies on the way to the next one, or when none is left.
  if (const auto fish = FishChase::Nearest(h, speed)) {
    if (next == nullptr || OnTheWay(at, fish->meetAt, next->GetTransform().Position())) {
      target_ = fish->meetAt;
      Steer(at, *target_);
      return;
    }
  }
  if (next == nullptr) {
    joystick_->SetInput(glm::vec2(0.0f));
    return;
  }
  target_ = next->GetTransform().Position();
  Steer(h.GetTransform().Position(), *target_);
}

const Pickable* Autopilot::ChooseTarget(const Hurricane& hurricane) const {
  const glm::vec3 at = hurricane.GetTransform().Position();
  const Pickable* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  int bestRank = std::numeric_limits<int>::max();
  engine::ForEachLive<PickableZoneBase>([&](const PickableZoneBase& zone) {
    // This visit returns nothing, so the walk goes through the remaining zones as well: a gold
    // pile may come last and still has to win.
    if (!zone.IsActiveAndEnabled() || !zone.IsStrongEnough(hurricane)) return;
    // A fish's own zone moves with the fish: FishChase leads it instead.
    if (dynamic_cast<const PickableSelfZone*>(&zone) != nullptr) return;
    // Gold first: it buys the upgrades that make the rest quicker.
    const bool gold = dynamic_cast<const GoldPile*>(&zone) != nullptr;
    for (const auto& entry : zone.Pickables()) {
      const IPickable* entity = entry.Get();
      const Pickable* p = entity != nullptr ? entity->Pickable() : nullptr;
      if (p == nullptr || !hurricane.IsCanTake(p) || !SiteErrands::Wanted(hurricane, *p)) continue;
      const int rank = gold ? 0 : 1;
      if (rank > bestRank) continue;
      const glm::vec3 d = p->GetTransform().Position() - at;
      const float distance = glm::length(glm::vec2(d.x, d.z));
      // Rank is settled before distance, so gold 40 m away beats other pickables at 3 m. Within a
      // rank only a strictly nearer one replaces the best, and a tie keeps the first found.
      if (rank == bestRank && !(distance < bestDistance)) continue;
      best = p;
      bestDistance = distance;
      bestRank = rank;
    }
  });
  return best;
}

void Autopilot::Steer(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec2 d(to.x - from.x, to.z - from.z);
  const float distance = glm::length(d);
  // This return also keeps a zero distance out of the division below.
  if (distance < kArrived) {
    joystick_->SetInput(glm::vec2(0.0f));
    return;
  }
  // The unit direction is scaled by min(1, distance / 1.5): 3 m away gives full deflection, 0.75 m
  // gives half, which slows the approach instead of overshooting.
  joystick_->SetInput(d / distance * std::min(1.0f, distance / kSlowRadius));
}

bool Autopilot::Won() const {
  bool won = false;
  engine::ForEachLive<VictoryListener>([&](const VictoryListener& listener) {
    // The walk stops at the first listener whose win window has opened, so a later listener cannot
    // overwrite won with false.
    won = listener.WinWindowOpenings() > 0;
    return !won;
  });
  return won;
}

// Only one button is timed at a time, and asking for another restarts the wait. The first call
// just registers the button: at 0.2 s a frame the next calls reach 0.2, 0.4 and 0.6 s, so the tap
// falls on the fourth.
bool Autopilot::TapWhenSettled(engine::GameObject& button) {
  if (pendingTap_.Get() != &button) {
    pendingTap_ = engine::Ref<engine::GameObject>(&button);
    pendingSince_ = 0.0f;
    return false;
  }
  // Unscaled time keeps the wait running while the game is slowed or paused through the time
  // scale.
  pendingSince_ += engine::Time::UnscaledDeltaTime();
  if (pendingSince_ < kTapDelay) return false;
  // Forgetting the button means that one still showing after the click has to wait the whole delay
  // again before the next tap.
  pendingTap_ = nullptr;
  engine::ui::EventSystem::Current().Click(button);
  return true;
}

bool Autopilot::HandleStartWindow() {
  engine::GameObject* shown = nullptr;
  engine::ForEachLive<StartGameBtn>([&](StartGameBtn& start) {
    if (Tappable(start.GetGameObject())) shown = &start.GetGameObject();
    return shown == nullptr;
  });
  if (shown == nullptr) return false;
  if (IsNotNull(joystick_)) joystick_->SetInput(glm::vec2(0.0f));
  TapWhenSettled(*shown);
  return true;
}

bool Autopilot::HandleUpgrade() {
  // Both live in the start scene for the whole run: looked up once.
  if (IsNull(upgrades_)) upgrades_ = engine::FindFirstObjectByType<Tarvell::Upgrade::UpgradeSystem>();
  if (IsNull(resources_)) resources_ = engine::FindFirstObjectByType<PlayerResourcesManager>();
  const Tarvell::Upgrade::UpgradeSystem* upgrades = upgrades_.Get();
  const PlayerResourcesManager* resources = resources_.Get();
  if (upgrades == nullptr || resources == nullptr) return false;
  const Tarvell::Upgrade::UpgradeKeys key = NextPurchase();
  if (key == Tarvell::Upgrade::UpgradeKeys::Invalid) return false;
  const int price = upgrades->GetUpgradePrice(key);
  // Gold equal to the price is enough. With less, false lets OnInput go on collecting instead of
  // waiting at the zone.
  if (price < 0 || resources->DefaultValue() < price) return false;
  engine::GameObject* shown = nullptr;
  engine::ForEachLive<UpgradeBtn>([&](UpgradeBtn& button) {
    if (button.UpgradeKey() == key && Tappable(button.GetGameObject()))
      shown = &button.GetGameObject();
    return shown == nullptr;
  });
  if (shown != nullptr) {
    joystick_->SetInput(glm::vec2(0.0f));
    TapWhenSettled(*shown);
    return true;
  }
  // No button for this key can be tapped yet, so the tornado heads for the zone. Returning true on
  // the way keeps the lower rungs of OnInput from steering it elsewhere; without a live zone they
  // take over.
  const UpgradeZone* zone = engine::FirstLive<UpgradeZone>();
  if (zone == nullptr) return false;
  target_ = zone->GetTransform().Position();
  Steer(hurricane_->GetTransform().Position(), *target_);
  return true;
}
