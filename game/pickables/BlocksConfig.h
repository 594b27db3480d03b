// The block statistics of a level set, indexed by block type. An authored configuration
// asset that BlockConfiguration hands to the blocks when they initialise.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"
#include "game/pickables/BlockStats.h"

class BlocksConfig : public engine::Asset {
 public:
  std::vector<engine::Ref<::BlockStats>> BlockStats;  // entry n is the statistics of block type n

  static void Describe(engine::TypeInfo<BlocksConfig>& t) { t.Field("BlockStats", &BlocksConfig::BlockStats); }
};
