/*
 * Finds captured blocks by handing the tornado a predicate, which looks at the pickable's kind
 * first and then, if types are given, at the linked block's type.
 */
#include "game/pickables/HurricaneBlockQueries.h"

#include <algorithm>

#include "game/pickables/Block.h"
#include "game/tornado/Hurricane.h"

namespace {

bool IsBlock(const Pickable& p) { return p.PickableType == PickableType::Block; }

}  // namespace

Block* HurricaneBlockQueries::GetFirstBlock(const Hurricane& hurricane) {
  return hurricane.GetPickable<Block>(IsBlock);
}

Block* HurricaneBlockQueries::GetFirstBlock(const Hurricane& hurricane, const std::vector<int>& blockTypes) {
  return hurricane.GetPickable<Block>([&blockTypes](const Pickable& p) {
    if (!IsBlock(p)) return false;
    // An unset or non-Block linked entity gives nullptr here and is passed over. An empty
    // blockTypes matches no block.
    const auto* block = dynamic_cast<const Block*>(p.linkedEntity.Get());
    return block != nullptr && std::find(blockTypes.begin(), blockTypes.end(), block->BlockType()) != blockTypes.end();
  });
}
