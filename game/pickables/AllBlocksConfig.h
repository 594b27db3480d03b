// Every block template of the game, for the level-editing tools that place blocks on a
// grid. An authored configuration asset; the game itself does not read it.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

class AllBlocksConfig : public engine::Asset {
 public:
  std::vector<engine::Ref<engine::GameObject>> Blocks;  // block prefabs

  static void Describe(engine::TypeInfo<AllBlocksConfig>& t) { t.Field("Blocks", &AllBlocksConfig::Blocks); }
};
