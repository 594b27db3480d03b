/*
 * Compares the open slots of the enlisted sites with the blocks already captured, both counted per
 * block type. Wants combines the two counts, except where AnySite finds no site at all and the
 * block is accepted outright. The roster stores bare pointers, so a site must be dismissed before
 * it is destroyed.
 */
#include "game/objectives/SiteDemand.h"

#include <algorithm>

#include "game/objectives/BuildingSite.h"
#include "game/pickables/Block.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"

void SiteDemand::Roster::Enlist(BuildingSite& site) {
  if (std::find(sites_.begin(), sites_.end(), &site) == sites_.end()) sites_.push_back(&site);
}

void SiteDemand::Roster::Dismiss(const BuildingSite& site) { std::erase(sites_, &site); }

bool SiteDemand::AnySite() {
  // Switched-off sites count too: a scene whose sites are all still to come takes no block.
  if (!engine::Engine::Get().Service<Roster>().Sites().empty()) return true;
  // Reached only while the roster is empty, so the object search is skipped once a site is
  // enlisted.
  return engine::FindFirstObjectByType<BuildingSite>(true) != nullptr;
}

int SiteDemand::Open(int blockType) {
  int open = 0;
  for (const BuildingSite* site : engine::Engine::Get().Service<Roster>().Sites())
    if (!site->IsComplete()) open += site->OpenSlots(blockType);
  return open;
}

int SiteDemand::Aboard(const Hurricane& hurricane, int blockType) {
  int aboard = 0;
  for (const engine::Ref<Pickable>& ref : hurricane.PickedObjects()) {
    const Pickable* p = ref.Get();
    if (p == nullptr || p->PickableType != PickableType::Block) continue;
    const auto* block = dynamic_cast<const Block*>(p->linkedEntity.Get());
    aboard += block != nullptr && block->BlockType() == blockType ? 1 : 0;
  }
  return aboard;
}

bool SiteDemand::Wants(const Hurricane& hurricane, const Block& block) {
  if (!AnySite()) return true;
  // Strictly greater: with 3 open slots and 2 aboard the block is wanted, with 3 aboard it is not.
  return Open(block.BlockType()) > Aboard(hurricane, block.BlockType());
}
