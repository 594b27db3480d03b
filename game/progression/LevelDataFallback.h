// Tells which level description a scene stands for when the scene is not in the level
// list (a test or showcase scene). Placed in such a scene; LevelManager's
// GetCurrentLevelData reads it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/progression/LevelData.h"

class LevelDataFallback : public engine::Component {
 public:
  engine::Ref<::LevelData> _levelData;

  engine::Ref<::LevelData> LevelData() const { return _levelData; }

  static void Describe(engine::TypeInfo<LevelDataFallback>& t) {
    t.Base<engine::Component>();
    t.Field("_levelData", &LevelDataFallback::_levelData);
  }
};
