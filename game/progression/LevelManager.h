// The endless sequence of level scenes: level index n plays levelDatas[n mod length], so
// after the last scene the list starts again while the shown number keeps counting. Lives
// in the start scene, kept across loads; StartLoader, the win window's buttons and the
// level start-up call it. Every load raises OnLevelStartPreLoad before anything changes
// and OnLevelStart once the new scene has loaded.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/progression/LevelData.h"
#include "save/SaveGame.h"

class LevelManager : public engine::Component {
 public:
  LevelManager();

  std::vector<engine::Ref<LevelData>> levelDatas;  // the level order
  // Callback holders: combine your listener in (+=) and take it out (-=).
  engine::Delegate<> OnLevelStartPreLoad;
  engine::Delegate<> OnLevelStart;

  // True from a restart the player asked for until the reloaded scene has loaded.
  bool IsRestartingLevel() const { return _isRestartingLevel; }
  void SetIsRestartingLevel(bool restarting) { _isRestartingLevel = restarting; }

  // Queries
  SaveGame::LevelInfo& LastLevel() const;
  int GetCurrentLevelNumber() const;          // the saved 0-based index
  int GetCurrentLevelNumberReadable() const;  // index + 1, as the player sees it
  std::string CurrentScenePath() const;       // the active scene's path; empty when none
  // Position of the active scene in levelDatas, or -1.
  int GetCurrentSceneNumber() const;
  // The active scene's entry (or its LevelDataFallback, or the last entry); null and an
  // error logged when there is none.
  engine::Ref<LevelData> GetCurrentLevelData() const;
  bool IsCanGoNext() const { return true; }

  // Loading: each returns at once; the scene is replaced on a later frame.
  void LoadLevel(int number);      // negative numbers load the first level
  void LoadNextLevel();            // the entry after the active scene; the saved index stays
  void RestartLevel(bool isManualByUser);
  // Advances and saves the index and empties the completed objects (the win window's
  // next-level button calls it, then loads the new index).
  void PrepareForNextLevel();

  // Lifecycle
  void Awake() override;

  static void Describe(engine::TypeInfo<LevelManager>& t);

 private:
  void LoadScene(const std::string& path);
  engine::Routine LoadSceneRoutine(std::string path);
  // A null entry of levelDatas is logged and yields an empty path.
  std::string ScenePathAt(std::size_t index) const;
  void ClearRestartingFlag();
  void RegisterReport();

  bool _isRestartingLevel = false;
};
