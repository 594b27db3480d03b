/*
 * Turns the saved level index into the first scene load; with no level manager to be found it logs
 * an error and loads nothing.
 */
#include "game/progression/StartLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progression/LevelManager.h"

GALE_REGISTER_TYPE(StartLoader);

void StartLoader::Describe(engine::TypeInfo<StartLoader>& t) {
  t.Base<engine::Component>();
  t.Field("_levelManager", &StartLoader::_levelManager);
}

void StartLoader::Start() {
  // A manager set in the scene wins; the search only fills an empty reference, and its result is
  // kept.
  if (IsNull(_levelManager)) _levelManager = engine::FindFirstObjectByType<LevelManager>();
  if (IsNull(_levelManager)) {
    engine::Log::Error("StartLoader on '{}' found no LevelManager: add one to the start scene and set _levelManager",
                       GetGameObject().Name());
    return;
  }
  _levelManager->LoadLevel(_levelManager->GetCurrentLevelNumber());
}
