// Describes one level of the sequence by its scene. Authored configuration assets
// (config/levels/*.level.json) listed in order by the LevelManager of the start scene.
#pragma once

#include <string>

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

class LevelData : public engine::Asset {
 public:
  std::string gameScene;  // the level's scene under assets/, e.g. "scenes/Level1.scene.json"

  // The scene's path in the form the scene manager reports for a loaded scene.
  std::string ScenePath() const;

  void OnLoaded(engine::LoadContext& ctx) override;

  static void Describe(engine::TypeInfo<LevelData>& t) { t.Field("gameScene", &LevelData::gameScene); }
};
