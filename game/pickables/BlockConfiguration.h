// Hands each block the shared statistics of its type from a BlocksConfig. A scene component
// of level scenes, offered to the blocks through the scene's installer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/pickables/BlocksConfig.h"

class BlockConfiguration : public engine::Component {
 public:
  engine::Ref<BlocksConfig> _blocksConfig;

  // Entry blockType of the list. Throws ArgumentOutOfRangeException("blockType") for a type
  // outside it, ArgumentNullException("_blocksConfig") without a configuration.
  engine::Ref<BlockStats> GetBlockStats(int blockType) const;
  // Whether GetBlockStats has an entry for the type: an authored block asks first.
  bool HasBlockType(int blockType) const;

  static void Describe(engine::TypeInfo<BlockConfiguration>& t) {
    t.Base<engine::Component>();
    t.Field("_blocksConfig", &BlockConfiguration::_blocksConfig);
  }
};
