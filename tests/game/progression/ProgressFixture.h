// Test fixture for the level sequence and the economy: a fresh engine with a temporary
// assets root (EngineTest), a data directory inside it, and the live save record and the
// save settings dropped before and after each test.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/DataDirectory.h"
#include "engine/scene/SceneManager.h"
#include "game/progression/LevelData.h"
#include "game/progression/LevelManager.h"
#include "save/GameSaver.h"
#include "support/EngineFixture.h"

namespace progress_test {

class ProgressTest : public testing_support::EngineTest {
 protected:
  ProgressTest() {
    engine::DataDirectory::SetOverride(Root() / "data");
    ResetSaver();
    // The file stays readable JSON in every build type, so the tests can look into it.
    GameSaver::SetDevelopmentBuildOverride(true);
  }
  ~ProgressTest() override {
    ResetSaver();
    engine::DataDirectory::SetOverride({});
  }

  static void ResetSaver() {
    GameSaver::Unload();
    GameSaver::SetDevelopmentBuildOverride(std::nullopt);
    GameSaver::ForgetSettings();
  }

  engine::SceneManager& Scenes() { return Engine().Service<engine::SceneManager>(); }
  std::string ActiveScene() { return Engine().ActiveScene() != nullptr ? Engine().ActiveScene()->Path() : ""; }

  // The save file as a program starting now would read it.
  nlohmann::ordered_json SaveFile() const {
    std::ifstream in(Root() / "data" / "Prog" / "SData.json");
    return nlohmann::ordered_json::parse(in);
  }
  // Writes a record as a previous run left it, and forgets the live one.
  static void SavePreviousRun(int levelIndex, const std::vector<std::pair<std::string, int>>& resources = {}) {
    SaveGame& save = GameSaver::Save();
    save.LevelData.LevelIndex = levelIndex;
    for (const auto& [key, value] : resources) save.resources.insert_or_assign(key, value);
    GameSaver::SaveChanged();
    GameSaver::Unload();
  }

  // Level scenes "scenes/L<n>.scene.json" (a root named L<n>) and their LevelData assets.
  std::vector<engine::Ref<LevelData>> WriteLevels(int count) {
    std::vector<engine::Ref<LevelData>> levels;
    for (int i = 1; i <= count; ++i) {
      const std::string n = std::to_string(i);
      Write("scenes/L" + n + ".scene.json", R"({"objects": [{"id": "root", "name": "L)" + n + R"("}]})");
      Write("config/L" + n + ".level.json",
            R"({"type": "LevelData", "fields": {"gameScene": "scenes/L)" + n + R"(.scene.json"}})");
      levels.emplace_back(&Engine().Service<engine::AssetDatabase>().Load<LevelData>("config/L" + n + ".level.json"));
    }
    return levels;
  }

  // A level manager on an object kept across loads, as the start scene makes it.
  LevelManager& KeptLevelManager(std::vector<engine::Ref<LevelData>> levels) {
    engine::GameObject& go = engine::GameObject::Create("Game");
    engine::DontDestroyOnLoad(go);
    LevelManager& manager = go.AddComponent<LevelManager>();
    manager.levelDatas = std::move(levels);
    return manager;
  }
};

}  // namespace progress_test
