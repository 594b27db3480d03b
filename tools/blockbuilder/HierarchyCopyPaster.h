// Holds the all-blocks asset for the block builder scene's authors; does nothing while the
// tool runs.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/pickables/AllBlocksConfig.h"

class HierarchyCopyPaster : public engine::Component {
 public:
  engine::Ref<AllBlocksConfig> _allBlocks;

  static void Describe(engine::TypeInfo<HierarchyCopyPaster>& t) {
    t.Base<engine::Component>();
    t.Field("_allBlocks", &HierarchyCopyPaster::_allBlocks);
  }
};
