/*
 * Checks the start of the game: a start scene's StartLoader reads the saved level index and has
 * the LevelManager load the matching level, which replaces the start scene. The first tests use
 * small generated scenes, the last one the game's own assets. A previous run is always written to
 * the save before the start scene loads, since the loader acts on what it finds there.
 */
#include "game/progression/StartLoader.h"

#include "engine/core/Log.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/economy/UpgradeSystem.h"
#include "game/tornado/HurricaneStats.h"
#include "game/tornado/TornadoVisualCalibrator.h"
#include "tests/game/progression/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

class StartLoaderTest : public ProgressTest {
 protected:
  // A start scene like the authored one, over the test's level scenes.
  void WriteStartScene() {
    // The returned references are not needed, because the start scene below names the level assets
    // by path.
    WriteLevels(3);
    Write("scenes/Start.scene.json", R"({"objects": [
      {"id": "game", "name": "Game", "components": [
        {"type": "PersistentObject"},
        {"type": "LevelManager", "fields": {"levelDatas": [
          {"asset": "config/L1.level.json"}, {"asset": "config/L2.level.json"}, {"asset": "config/L3.level.json"}]}}]},
      {"id": "loader", "components": [{"type": "StartLoader", "fields": {"_levelManager": {"ref": "game/LevelManager"}}}]}]})");
  }
};

TEST_F(StartLoaderTest, LoadsTheSceneOfTheSavedLevelBeforeTheFirstFrame) {
  const struct {
    int savedIndex;
    const char* scene;
  } cases[] = {{0, "scenes/L1.scene.json"}, {1, "scenes/L2.scene.json"}, {4, "scenes/L2.scene.json"}};
  WriteStartScene();
  for (const auto& c : cases) {
    // This also drops the live record, so the loader has to read the index back from the file.
    SavePreviousRun(c.savedIndex);
    ASSERT_TRUE(Scenes().LoadScene("scenes/Start.scene.json"));
    Step(3);
    EXPECT_EQ(ActiveScene(), c.scene) << "saved index " << c.savedIndex;
    EXPECT_EQ(Scenes().SceneCount(), 1) << "the start scene went";
    // The manager survives scene loads, so without this the next pass would find the one from this
    // pass beside its own.
    for (LevelManager* kept : engine::FindObjectsByType<LevelManager>()) engine::DestroyImmediate(kept->GetGameObject());
  }
}

TEST_F(StartLoaderTest, WithoutALevelManagerItSaysWhatToAdd) {
  // The loader's reference is left unset and no object has a LevelManager, so there is nothing to
  // load with and the start scene stays active.
  Write("scenes/Start.scene.json", R"({"objects": [{"id": "loader", "components": [{"type": "StartLoader"}]}]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/Start.scene.json"));
  Step(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "add one to the start scene"));
  EXPECT_EQ(ActiveScene(), "scenes/Start.scene.json");
}

// The game's own start scene and levels, from the repository's assets.
class AuthoredStartSceneTest : public ProgressTest {
 protected:
  // Only the assets root changes. The data directory was already redirected by the base
  // constructor, so the save still goes to the temporary folder.
  AuthoredStartSceneTest() { Engine().Service<engine::AssetDatabase>().SetRoot(engine::AssetDatabase::DefaultRoot()); }
};

TEST_F(AuthoredStartSceneTest, StartsTheSavedLevelWithTheLongLivedServicesKeptAndNothingLogged) {
  // Index 4 is the fifth level. Upgrade levels are stored among the resources, so "Capacity" set
  // to 1 is an upgrade level, which also selects entry 1 of the catch radius table below.
  SavePreviousRun(4, {{"Gold", 75}, {"Capacity", 1}});
  const auto& build = Scenes().BuildList();
  ASSERT_EQ(build.size(), 6u) << "the start scene and five levels";
  EXPECT_EQ(build[0], "scenes/Start.scene.json");
  ASSERT_TRUE(Scenes().LoadScene(build[0]));
  Step(5);
  EXPECT_EQ(ActiveScene(), "scenes/Level5.scene.json");

  auto* resources = engine::FindFirstObjectByType<PlayerResourcesManager>();
  auto* upgrades = engine::FindFirstObjectByType<Tarvell::Upgrade::UpgradeSystem>();
  auto* stats = engine::FindFirstObjectByType<HurricaneStats>();
  ASSERT_NE(resources, nullptr);
  ASSERT_NE(upgrades, nullptr);
  ASSERT_NE(stats, nullptr);
  // The start scene is gone by now, so the services must have moved to the kept scene to be found
  // at all.
  EXPECT_EQ(resources->GetGameObject().GetScene(), &Engine().DontDestroyOnLoadScene());
  EXPECT_EQ(resources->DefaultValue(), 75);
  EXPECT_EQ(resources->defaultResourceKey(), "Gold");
  EXPECT_EQ(stats->GetUpgradeLevel(Tarvell::Upgrade::UpgradeKeys::Capacity), 1);
  EXPECT_FLOAT_EQ(stats->GetCatchRadius(), stats->Config().CatchRadius[1]);
  EXPECT_EQ(upgrades->GetUpgradePrice(Tarvell::Upgrade::UpgradeKeys::Force), 30);

  // Advancing from the last scene wraps to the first, shown as level 6.
  auto* levels = engine::FindFirstObjectByType<LevelManager>();
  // The index goes from 4 to 5. With five levels, 5 mod 5 = 0 loads the first scene, and 5 + 1 = 6
  // is shown.
  levels->PrepareForNextLevel();
  levels->LoadLevel(levels->GetCurrentLevelNumber());
  Step(3);
  EXPECT_EQ(ActiveScene(), "scenes/Level1.scene.json");
  EXPECT_EQ(levels->GetCurrentLevelNumberReadable(), 6);
  // A further level load must not bring a second copy of the kept services.
  EXPECT_EQ(engine::FindObjectsByType<PlayerResourcesManager>().size(), 1u);

  // The message after the check is evaluated only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << log.Texts(engine::LogLevel::Warning).front();
}

}  // namespace
