// Starts the game: before its first frame it asks the level manager to load the scene of
// the saved level index. One sits in the start scene, which that load replaces.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"

class LevelManager;

class StartLoader : public engine::Component {
 public:
  engine::Ref<LevelManager> _levelManager;  // when unset, the first loaded one

  void Start() override;

  static void Describe(engine::TypeInfo<StartLoader>& t);
};
