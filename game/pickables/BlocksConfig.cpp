/*
 * Looks up the shared statistics of a block type, using the type as index into the BlocksConfig
 * list; both methods apply the same bounds.
 */
#include "game/pickables/BlocksConfig.h"

#include "game/pickables/AllBlocksConfig.h"
#include "game/pickables/BlockConfiguration.h"
#include "util/Exceptions.h"

GALE_REGISTER_TYPE(BlockStats);
GALE_REGISTER_TYPE(BlocksConfig);
GALE_REGISTER_TYPE(AllBlocksConfig);
GALE_REGISTER_TYPE(BlockConfiguration);

bool BlockConfiguration::HasBlockType(int blockType) const {
  // With three entries, types 0 to 2 are listed and -1 and 3 are not. Only the index is checked,
  // not whether the entry itself is set.
  return IsNotNull(_blocksConfig) && blockType >= 0 &&
         static_cast<std::size_t>(blockType) < _blocksConfig->BlockStats.size();
}

engine::Ref<BlockStats> BlockConfiguration::GetBlockStats(int blockType) const {
  if (IsNull(_blocksConfig)) throw ArgumentNullException("_blocksConfig");
  const auto& list = _blocksConfig->BlockStats;
  if (blockType < 0 || static_cast<std::size_t>(blockType) >= list.size())
    throw ArgumentOutOfRangeException("blockType");
  return list[static_cast<std::size_t>(blockType)];
}
