// Plays headless runs (`gale sim --autopilot`, `gale balance`) as a player would, through the
// joystick and taps on buttons only: it taps the start window's button once that window has
// settled, flies into the upgrade zone and taps an upgrade button whenever the gold covers
// the next level its shopping rule picks (Force by default), runs its errands on the gold road (BeachPilot), carries blocks to the
// building sites that need them, and otherwise steers towards the nearest pickable it
// could take from a zone it is strong enough to drain, gold piles first. A fish it can
// take (FishChase) is chased only when the point where it meets the fish lies on the way
// to that next pickable, at most 2 m out of the way, or when no pickable is left. After a
// win it rests (what comes next is the caller's choice). Whatever it achieves a player
// can achieve. An engine service.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"
#include "game/economy/UpgradeKeys.h"
#include "tools/autopilot/SiteErrands.h"

class Hurricane;
class Pickable;
class PlayerResourcesManager;
namespace Tarvell::Upgrade {
class UpgradeSystem;
}

class Autopilot final : public engine::EngineService {
 public:
  static constexpr float kSlowRadius = 1.5f;   // m: inside it the deflection shrinks with the distance
  static constexpr float kArrived = 0.05f;     // m: closer than this it lets go
  static constexpr float kTapDelay = 0.5f;     // s of real time a button shows before it is tapped

  // Which upgrades it buys. One key: only that one, whenever affordable. Mixed: Force while
  // a zone with something left to take is too strong for the tornado, else the cheaper of
  // Capacity and Income, Force once both are at their last level. Whatever the rule, while
  // the level's win asks for an amount of gold not yet reached, only Force a zone needs (and
  // only where the rule buys Force at all);
  // and in the lesson that teaches buying Force, Force.
  enum class Shopping { Force, Capacity, Income, Mixed };
  void SetShopping(Shopping shopping) { shopping_ = shopping; }
  Shopping GetShopping() const { return shopping_; }
  // The upgrade the rule would buy next now, affordable or not; Invalid for none.
  Tarvell::Upgrade::UpgradeKeys NextPurchase() const;

  // Where it steered in the last frame; empty while it rests.
  std::optional<glm::vec3> Target() const { return target_; }

  void OnInput() override;

 private:
  bool FindTornado();
  // Taps the start button once it has shown for kTapDelay; true while a start button shows.
  bool HandleStartWindow();
  // While the next Force level is affordable: flies to the upgrade zone and taps the Force
  // button there. True while it is busy with that.
  bool HandleUpgrade();
  bool Won() const;
  // Taps a button that has shown for kTapDelay, counting from the first frame it was asked.
  bool TapWhenSettled(engine::GameObject& button);
  // The nearest pickable, on the ground plane, that a drainable zone holds, that fits and
  // that is wanted (a block only while a site needs its type); gold piles first.
  const Pickable* ChooseTarget(const Hurricane& hurricane) const;
  void Steer(const glm::vec3& from, const glm::vec3& to);

  engine::Ref<Hurricane> hurricane_;
  engine::Ref<engine::Joystick> joystick_;
  engine::Ref<Tarvell::Upgrade::UpgradeSystem> upgrades_;
  engine::Ref<PlayerResourcesManager> resources_;
  std::optional<glm::vec3> target_;
  engine::Ref<engine::GameObject> pendingTap_;
  float pendingSince_ = 0.0f;  // real seconds since pendingTap_ was first seen
  SiteErrands errands_;
  Shopping shopping_ = Shopping::Force;
};
