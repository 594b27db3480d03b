#include "game/objectives/SiteDemand.h"

#include "engine/core/Engine.h"
#include "game/objectives/BuildingSite.h"
#include "game/pickables/Block.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"

bool SiteDemand::AnySite() { return engine::FindFirstObjectByType<BuildingSite>(true) != nullptr; }

int SiteDemand::Open(int blockType) {
  int open = 0;
  for (const BuildingSite* site : engine::FindObjectsByType<BuildingSite>()) {
    if (!site->IsActiveAndEnabled() || site->IsComplete()) continue;
    for (const BlockPoint& point : site->Points()) open += point.BlockType == blockType ? 1 : 0;
  }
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
  return Open(block.BlockType()) > Aboard(hurricane, block.BlockType());
}
