/*
 * Resolves a level's scene path and warns at load time when none is given.
 */
#include "game/progression/LevelData.h"

#include "engine/core/Engine.h"
#include "engine/scene/AssetDatabase.h"

GALE_REGISTER_TYPE(LevelData);

std::string LevelData::ScenePath() const {
  // LevelManager compares this result with the active scene's path, hence the normalising. Without
  // an engine the authored text is returned.
  if (gameScene.empty() || !engine::Engine::Exists()) return gameScene;
  return engine::Engine::Get().Service<engine::AssetDatabase>().Normalize(gameScene);
}

void LevelData::OnLoaded(engine::LoadContext& ctx) {
  if (!gameScene.empty()) return;
  auto scope = ctx.Key("gameScene");
  ctx.Warn("the level's scene, e.g. \"scenes/Level1.scene.json\"", gameScene, "the level cannot be started");
}
