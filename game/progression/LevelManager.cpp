/*
 * Keeps two separate ideas of the current level: the saved index, which PrepareForNextLevel
 * advances, and the active scene's place in levelDatas, from which the next scene is chosen.
 * LoadLevel, LoadNextLevel and RestartLevel all end in LoadSceneRoutine, which raises
 * OnLevelStartPreLoad first and OnLevelStart after a successful load. Loading a level does not
 * change the saved index.
 */
#include "game/progression/LevelManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/RunReport.h"
#include "engine/scene/SceneManager.h"
#include "game/progression/LevelDataFallback.h"
#include "save/GameSaver.h"
#include "util/SaturatingAdd.h"

GALE_REGISTER_TYPE(LevelManager);

namespace {

// Distinct shared do-nothing listeners that each event starts with.
void NothingBeforeLoad() {}
void NothingAfterLoad() {}

engine::SceneManager& Scenes() { return engine::Engine::Get().Service<engine::SceneManager>(); }

}  // namespace

LevelManager::LevelManager()
    : OnLevelStartPreLoad(engine::Delegate<>::Function(&NothingBeforeLoad)),
      OnLevelStart(engine::Delegate<>::Function(&NothingAfterLoad)) {}

void LevelManager::Describe(engine::TypeInfo<LevelManager>& t) {
  t.Base<engine::Component>();
  t.Field("levelDatas", &LevelManager::levelDatas);
}

// ---- queries ----

SaveGame::LevelInfo& LevelManager::LastLevel() const { return GameSaver::Save().LevelData; }

int LevelManager::GetCurrentLevelNumber() const { return LastLevel().LevelIndex; }

// Saved index 0 reads as 1; at the int maximum the number stays there instead of overflowing.
int LevelManager::GetCurrentLevelNumberReadable() const { return SaturatingAdd(GetCurrentLevelNumber(), 1); }

std::string LevelManager::CurrentScenePath() const {
  const engine::Scene* active = Scenes().ActiveScene();
  return active != nullptr ? active->Path() : std::string();
}

// Gives the first match if a scene is listed twice, and -1 if the active scene is not listed.
// Empty entries are skipped.
int LevelManager::GetCurrentSceneNumber() const {
  const std::string current = CurrentScenePath();
  for (std::size_t i = 0; i < levelDatas.size(); ++i) {
    const LevelData* data = levelDatas[i].Get();
    if (data != nullptr && data->ScenePath() == current) return static_cast<int>(i);
  }
  return -1;
}

engine::Ref<LevelData> LevelManager::GetCurrentLevelData() const {
  const int n = GetCurrentSceneNumber();
  if (n == -1) {
    if (const auto* fallback = engine::FindFirstObjectByType<LevelDataFallback>(true)) return fallback->LevelData();
  }
  if (n == -1 || levelDatas.empty()) {
    engine::Log::Error("LevelManager: the scene '{}' is not in levelDatas and has no LevelDataFallback; add one of them",
                       CurrentScenePath());
    return nullptr;
  }
  // -1 has already returned above; cast to an unsigned type it would become huge, and the clamp
  // would pick the last level.
  const std::size_t index = std::min(static_cast<std::size_t>(n), levelDatas.size() - 1);
  return levelDatas[index];
}

// ---- loading ----

void LevelManager::LoadLevel(int number) {
  if (levelDatas.empty()) {
    engine::Log::Error("LevelManager on '{}' has no levelDatas, so level {} cannot load; list the level assets in it",
                       GetGameObject().Name(), number);
    return;
  }
  const std::size_t count = levelDatas.size();
  // Numbers past the end wrap round: with 3 levels, 7 loads index 1. Negatives are caught before
  // the cast and load the first level.
  const std::size_t index = number < 0 ? 0 : static_cast<std::size_t>(number) % count;
  const std::string path = ScenePathAt(index);
  if (path.empty()) return;
  LoadScene(path);
}

void LevelManager::LoadNextLevel() {
  // With no list the current scene is reloaded, which also keeps the modulo below from dividing by
  // zero.
  if (levelDatas.empty()) {
    RestartLevel(false);
    return;
  }
  const int count = static_cast<int>(levelDatas.size());
  // With 3 levels, scene 2 leads back to 0. An unlisted scene counts as -1, so the first level
  // follows it.
  LoadLevel((GetCurrentSceneNumber() + 1) % count);
}

void LevelManager::RestartLevel(bool isManualByUser) {
  if (isManualByUser) {
    SetIsRestartingLevel(true);
    // Keeps the restarting flag up during the load; the listener lowers it when OnLevelStart is
    // raised.
    OnLevelStart += engine::Delegate<>::Bind(this, &LevelManager::ClearRestartingFlag);
  }
  LoadScene(CurrentScenePath());
}

void LevelManager::PrepareForNextLevel() {
  SaveGame& save = GameSaver::Save();
  // A fresh LevelInfo, so that whatever else was saved for the finished level returns to its
  // defaults and only the index carries on.
  SaveGame::LevelInfo next;
  // The last index there is stays the last: wrapping would restart the count below zero.
  next.LevelIndex = SaturatingAdd(save.LevelData.LevelIndex, 1);
  save.LevelData = next;
  GameSaver::SaveChanged();
}

void LevelManager::ClearRestartingFlag() {
  // Binding the same object and method names the listener that RestartLevel added. Removing it
  // makes it serve one restart only.
  OnLevelStart -= engine::Delegate<>::Bind(this, &LevelManager::ClearRestartingFlag);
  SetIsRestartingLevel(false);
}

// The index must lie inside levelDatas, which LoadLevel's modulo ensures. An empty result means
// the error is logged and nothing should load.
std::string LevelManager::ScenePathAt(std::size_t index) const {
  const LevelData* data = levelDatas[index].Get();
  if (data != nullptr && !data->gameScene.empty()) return data->ScenePath();
  engine::Log::Error("LevelManager on '{}': levelDatas[{}] names no scene; set it to a LevelData with a gameScene",
                     GetGameObject().Name(), index);
  return {};
}

// The routine takes its path by value because it outlives this call, and with it the caller's
// string.
void LevelManager::LoadScene(const std::string& path) { StartRoutine(LoadSceneRoutine(path)); }

// Runs across the scene switch: the manager is kept across loads.
engine::Routine LevelManager::LoadSceneRoutine(std::string path) {
  OnLevelStartPreLoad();
  engine::SceneManager& scenes = Scenes();
  // When the active scene is loaded again, its old copy is unloaded first, provided another scene
  // stays loaded meanwhile. As the sole scene it goes straight to the load.
  if (CurrentScenePath() == path && scenes.SceneCount() >= 2) {
    const auto unload = scenes.UnloadSceneAsync(*scenes.ActiveScene());
    while (!unload->IsDone()) co_await engine::NextFrame{};
  }
  const auto load = scenes.LoadSceneAsync(path);
  while (!load->IsDone()) co_await engine::NextFrame{};
  // The scene manager has logged why the scene did not load.
  if (load->Failed()) co_return;
  // Reached only after a successful load, so listeners can count on the new scene being there.
  OnLevelStart();
}

// ---- lifecycle ----

void LevelManager::Awake() { RegisterReport(); }

void LevelManager::RegisterReport() {
  // The contributor holds a Ref rather than a bare this: if the manager is gone when the report is
  // written, the "level" entry is left out.
  const engine::Ref<LevelManager> self(this);
  engine::RunReport::AddContributor("level", [self](nlohmann::json& report) {
    const LevelManager* manager = self.Get();
    if (manager == nullptr) return;
    report["level"] = {{"index", manager->GetCurrentLevelNumber()},
                       {"number", manager->GetCurrentLevelNumberReadable()},
                       {"scene", manager->CurrentScenePath()}};
  });
}
