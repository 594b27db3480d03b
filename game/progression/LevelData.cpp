#include "game/progression/LevelData.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"

GALE_REGISTER_TYPE(LevelData);

std::string LevelData::ScenePath() const {
  if (gameScene.empty() || !engine::Engine::Exists()) return gameScene;
  return engine::Engine::Get().Service<engine::AssetDatabase>().Normalize(gameScene);
}

void LevelData::OnLoaded() {
  if (!gameScene.empty()) return;
  engine::Log::Warning("LevelData '{}' names no gameScene: set it to the level's scene, e.g. \"scenes/Level1.scene.json\"",
                       Name());
}
