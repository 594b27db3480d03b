/*
 * Matches the blocks the tornado carries against what open sites ask for, and picks the site to
 * fly to. Refresh rebuilds aboard_, and Delivery relies on that count both to start and to end a
 * trip, so a stale count would send the tornado to a site it cannot serve. The delivering_ flag is
 * the state that outlives a frame.
 */
#include "tools/autopilot/SiteErrands.h"

#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/objectives/BuildingSite.h"
#include "game/objectives/SiteDemand.h"
#include "game/pickables/Block.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "engine/core/LiveInstances.h"

namespace {

bool Open(const BuildingSite& site) { return site.IsActiveAndEnabled() && !site.IsComplete(); }

const Block* BlockOf(const Pickable& p) {
  if (p.PickableType != PickableType::Block) return nullptr;
  return dynamic_cast<const Block*>(p.linkedEntity.Get());
}

// The middle of the site's trigger volume, where hovering surely counts.
glm::vec3 Middle(const BuildingSite& site) {
  if (const auto* box = site.GetComponent<engine::BoxCollider>()) return site.GetTransform().TransformPoint(box->center);
  return site.GetTransform().Position();
}

}  // namespace

void SiteErrands::Refresh(const Hurricane& hurricane) {
  aboard_.clear();
  std::map<int, int> open;
  engine::ForEachLive<BuildingSite>([&](const BuildingSite& site) {
    if (!Open(site)) return;
    for (const BlockPoint& point : site.Points()) ++open[point.BlockType];
  });
  // Each carried block uses up one open point of its type. With two points open for type 3,
  // carrying three blocks of type 3 and one of type 5 leaves aboard_ as {3: 2}. Types no site
  // needs get no entry, which is why Delivery can test with empty() and count().
  for (const engine::Ref<Pickable>& ref : hurricane.PickedObjects()) {
    const Pickable* p = ref.Get();
    const Block* block = p != nullptr ? BlockOf(*p) : nullptr;
    if (block == nullptr || open[block->BlockType()] <= 0) continue;
    --open[block->BlockType()];
    ++aboard_[block->BlockType()];
  }
}

bool SiteErrands::Wanted(const Hurricane& hurricane, const Pickable& pickable) {
  const Block* block = BlockOf(pickable);
  return block == nullptr || SiteDemand::Wants(hurricane, *block);
}

std::optional<glm::vec3> SiteErrands::Delivery(const Hurricane& hurricane, bool moreToCollect) {
  if (aboard_.empty()) delivering_ = false;
  if (aboard_.empty()) return std::nullopt;
  // The wait for a fuller load applies only before a trip begins. Without delivering_, unloading
  // the first block would end IsFull and pull the tornado away from the site.
  if (!delivering_ && moreToCollect && !hurricane.IsFull()) return std::nullopt;
  delivering_ = true;
  const glm::vec3 at = hurricane.GetTransform().Position();
  std::optional<glm::vec3> best;
  float bestDistance = std::numeric_limits<float>::max();
  engine::ForEachLive<BuildingSite>([&](const BuildingSite& site) {
    if (!Open(site)) return;
    bool serves = false;
    // One matching type is enough for a site to qualify; the nearest such site then wins.
    for (const int type : site.RequiredBlockTypes()) serves = serves || aboard_.count(type) > 0;
    if (!serves) return;
    const glm::vec3 middle = Middle(site);
    const glm::vec3 d = middle - at;
    const float distance = glm::length(glm::vec2(d.x, d.z));
    if (!(distance < bestDistance)) return;
    best = middle;
    bestDistance = distance;
  });
  return best;
}
