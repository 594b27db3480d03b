// The fish kinds of the game, indexed by kind. An authored configuration asset, offered to
// the fish through the level scene's installer; a fish takes the entry of its FishType.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"
#include "game/pickables/FishStats.h"

class FishesConfig : public engine::Asset {
 public:
  std::vector<std::shared_ptr<::FishStats>> FishStats;  // entry n describes fish kind n

  // The entry of `fishType`, or nullptr outside the list.
  std::shared_ptr<::FishStats> Find(int fishType) const {
    if (fishType < 0 || static_cast<std::size_t>(fishType) >= FishStats.size()) return nullptr;
    return FishStats[static_cast<std::size_t>(fishType)];
  }

  static void Describe(engine::TypeInfo<FishesConfig>& t) { t.Field("FishStats", &FishesConfig::FishStats); }
};
