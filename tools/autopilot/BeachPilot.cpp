/*
 * Finds the nearest goal by scanning the live zones and measuring on the ground plane. Errand asks
 * Beach first and turns to the coins when that yields nothing, which happens with no fish on board
 * but also when no accept zone is active. No state is kept between calls, so the goal is decided
 * afresh from what is live now.
 */
#include "tools/autopilot/BeachPilot.h"

#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "game/villagers/FishAcceptZone.h"
#include "game/villagers/VillagerTally.h"
#include "game/zones/GoldPile.h"
#include "engine/core/LiveInstances.h"

namespace {

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

std::optional<glm::vec3> BeachPilot::Errand(const Hurricane& hurricane) {
  if (auto beach = Beach(hurricane)) return beach;
  return WaitingCoins(hurricane);
}

std::optional<glm::vec3> BeachPilot::Beach(const Hurricane& hurricane) {
  const bool fishOnBoard =
      hurricane.GetPickable([](const Pickable& p) { return p.PickableType == PickableType::Fish; }) != nullptr;
  if (!fishOnBoard) return std::nullopt;
  const glm::vec3 at = hurricane.GetTransform().Position();
  std::optional<glm::vec3> best;
  float bestDistance = std::numeric_limits<float>::max();
  engine::ForEachLive<FishAcceptZone>([&](const FishAcceptZone& zone) {
    if (!zone.IsActiveAndEnabled()) return;
    const glm::vec3 p = zone.GetTransform().Position();
    const float d = FlatDistance(p, at);
    // Only a strictly nearer zone replaces the best, so of two equally distant ones the first
    // visited stays.
    if (!(d < bestDistance)) return;
    best = p;
    bestDistance = d;
  });
  return best;
}

std::optional<glm::vec3> BeachPilot::WaitingCoins(const Hurricane& hurricane) {
  // Coins a level starts with are caught on the way like any pickable; the errand is for
  // the gold the villagers bring.
  if (engine::Engine::Get().Service<VillagerTally>().Coins() == 0) return std::nullopt;
  const glm::vec3 at = hurricane.GetTransform().Position();
  std::optional<glm::vec3> best;
  float bestDistance = std::numeric_limits<float>::max();
  engine::ForEachLive<PickableZoneBase>([&](const PickableZoneBase& zone) {
    const auto* pile = dynamic_cast<const GoldPile*>(&zone);
    // A pile that refuses the tornado is passed over, as is a coin it cannot take below; otherwise
    // it would be sent to hover over gold it cannot lift.
    if (pile == nullptr || !pile->IsActiveAndEnabled() || !pile->IsStrongEnough(hurricane)) return;
    for (const auto& entry : pile->Pickables()) {
      const IPickable* entity = entry.Get();
      const Pickable* coin = entity != nullptr ? entity->Pickable() : nullptr;
      if (coin == nullptr || !hurricane.IsCanTake(coin)) continue;
      const glm::vec3 p = coin->GetTransform().Position();
      const float d = FlatDistance(p, at);
      if (!(d < bestDistance)) continue;
      // The goal is the coin's own position, not the pile's, so it moves on to the next coin as
      // each is taken.
      best = p;
      bestDistance = d;
    }
  });
  return best;
}
