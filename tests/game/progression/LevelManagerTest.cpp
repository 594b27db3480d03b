/*
 * Drives LevelManager over three small level scenes and checks which scene ends up active, when
 * its two events are raised, and what it writes to the save. Tests either set the level index in
 * the live save record or load a scene directly, call the manager, then step frames, because loads
 * finish over several frames. The saved index only counts upward, and the scene is found by
 * wrapping that index around the list. The manager sits on an object kept across loads, so one
 * reference serves a whole test.
 */
#include "game/progression/LevelManager.h"

#include <gmock/gmock.h>

#include "engine/platform/RunReport.h"
#include "game/progression/LevelDataFallback.h"
#include "tests/game/progression/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;
using testing::ElementsAre;
using testing::HasSubstr;

class LevelManagerTest : public ProgressTest {
 protected:
  // The base fixture is constructed first, so the engine and the temporary assets root exist
  // before the level files are written and loaded.
  LevelManagerTest() : manager(KeptLevelManager(WriteLevels(3))) {}

  // Loads the level and runs the frames the asynchronous load needs.
  void LoadAndSettle(int number) {
    // The scene is in place after the first frame and OnLevelStart comes on the second, so three
    // frames leave one to spare.
    manager.LoadLevel(number);
    Step(3);
  }

  LevelManager& manager;
};

TEST_F(LevelManagerTest, LevelNumbersWrapAroundTheListAndNegativesTakeTheFirst) {
  // With three levels, 5 mod 3 = 2 gives the third scene and 301 mod 3 = 1 the second. Negatives
  // do not wrap: -7 takes the first scene, as -1 does.
  const struct {
    int number;
    const char* scene;
  } cases[] = {{0, "scenes/L1.scene.json"},  {1, "scenes/L2.scene.json"},  {2, "scenes/L3.scene.json"},
               {3, "scenes/L1.scene.json"},  {5, "scenes/L3.scene.json"},  {-1, "scenes/L1.scene.json"},
               {-7, "scenes/L1.scene.json"}, {301, "scenes/L2.scene.json"}};
  for (const auto& c : cases) {
    LoadAndSettle(c.number);
    EXPECT_EQ(ActiveScene(), c.scene) << "level " << c.number;
    // The manager's own object lives in the kept scene, which this count leaves out.
    EXPECT_EQ(Scenes().SceneCount(), 1) << "a load replaces the level scene";
  }
}

TEST_F(LevelManagerTest, TheSavedIndexPastTheLastSceneLoadsTheFirstWhileTheShownNumberCounts) {
  // Index 3 is one past the last index, 2. It stays 3 in the save and is shown as 3 + 1 = 4, while
  // the scene comes from 3 mod 3 = 0.
  GameSaver::Save().LevelData.LevelIndex = 3;
  LoadAndSettle(manager.GetCurrentLevelNumber());
  EXPECT_EQ(ActiveScene(), "scenes/L1.scene.json");
  EXPECT_EQ(manager.GetCurrentLevelNumber(), 3);
  EXPECT_EQ(manager.GetCurrentLevelNumberReadable(), 4);
  EXPECT_EQ(manager.GetCurrentSceneNumber(), 0);
}

TEST_F(LevelManagerTest, PreLoadComesBeforeTheOldSceneGoesAndLevelStartAfterTheNewOneLoaded) {
  LoadAndSettle(0);
  std::vector<std::string> seen;
  // Each listener records the scene active at the moment of the event, so the list shows both the
  // order of the events and which side of the swap each falls on.
  manager.OnLevelStartPreLoad += engine::Delegate<>::Lambda([&] { seen.push_back("pre " + ActiveScene()); });
  manager.OnLevelStart += engine::Delegate<>::Lambda([&] { seen.push_back("start " + ActiveScene()); });

  manager.LoadLevel(1);
  EXPECT_THAT(seen, ElementsAre("pre scenes/L1.scene.json")) << "raised at once, before anything changes";
  Step();
  EXPECT_EQ(ActiveScene(), "scenes/L2.scene.json");
  EXPECT_EQ(seen.size(), 1u) << "the load finished at the end of the frame; the routine sees it on the next";
  Step();
  EXPECT_THAT(seen, ElementsAre("pre scenes/L1.scene.json", "start scenes/L2.scene.json"));
  // Extra frames would reveal an event raised a second time.
  Step(5);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(LevelManagerTest, LoadNextLevelFollowsTheActiveSceneAndLeavesTheSavedIndex) {
  // A scene that is not in the manager's list has no successor there, so the first level is
  // expected after it.
  Write("scenes/Outside.scene.json", R"({"objects": []})");
  const struct {
    const char* from;
    const char* next;
  } cases[] = {{"scenes/L1.scene.json", "scenes/L2.scene.json"},
               {"scenes/L3.scene.json", "scenes/L1.scene.json"},
               {"scenes/Outside.scene.json", "scenes/L1.scene.json"}};
  for (const auto& c : cases) {
    // Loading through the scene manager bypasses LevelManager, so it can learn its position only
    // from the active scene.
    ASSERT_TRUE(Scenes().LoadScene(c.from));
    manager.LoadNextLevel();
    Step(3);
    EXPECT_EQ(ActiveScene(), c.next) << "from " << c.from;
  }
  // Three loads have run by now, yet the saved index is still the initial 0. Only
  // PrepareForNextLevel moves it in these tests.
  EXPECT_EQ(manager.GetCurrentLevelNumber(), 0);
}

TEST_F(LevelManagerTest, PrepareForNextLevelAdvancesAndWritesTheIndexAndForgetsCompletedObjects) {
  // Index 2 is the last of three levels. It advances to 3 rather than back to 0, so the shown
  // number keeps growing.
  GameSaver::Save().LevelData.LevelIndex = 2;
  GameSaver::Save().LevelData.completedObjects = {"site-1", "trash-2"};
  manager.PrepareForNextLevel();
  EXPECT_EQ(manager.LastLevel().LevelIndex, 3);
  EXPECT_TRUE(manager.LastLevel().completedObjects.empty());
  // Reading the file proves that the change was written out, not just made in the live record.
  const auto file = SaveFile();
  EXPECT_EQ(file["LevelData"]["LevelIndex"], 3);
  EXPECT_TRUE(file["LevelData"]["completedObjects"].empty());

  // The win window's button then loads the new index: the first scene again, shown as level 4.
  LoadAndSettle(manager.GetCurrentLevelNumber());
  EXPECT_EQ(ActiveScene(), "scenes/L1.scene.json");
  EXPECT_EQ(manager.GetCurrentLevelNumberReadable(), 4);
}

TEST_F(LevelManagerTest, TheLastIndexThereIsStaysTheLastInsteadOfTurningNegative) {
  // This is the largest 32-bit int, so adding one for the next index or for the shown number would
  // overflow. Both are expected to stay at the limit.
  GameSaver::Save().LevelData.LevelIndex = 2147483647;
  EXPECT_EQ(manager.GetCurrentLevelNumberReadable(), 2147483647);
  manager.PrepareForNextLevel();
  EXPECT_EQ(manager.GetCurrentLevelNumber(), 2147483647);
  EXPECT_EQ(SaveFile()["LevelData"]["LevelIndex"], 2147483647);
  LoadAndSettle(manager.GetCurrentLevelNumber());
  EXPECT_EQ(ActiveScene(), "scenes/L2.scene.json");  // 2147483647 mod 3 = 1
}

TEST_F(LevelManagerTest, AManualRestartIsFlaggedUntilTheReloadedSceneHasLoaded) {
  LoadAndSettle(1);
  int starts = 0;
  manager.OnLevelStart += engine::Delegate<>::Lambda([&] { ++starts; });
  // A reload keeps the same path, so only the identity of the scene object can tell the new scene
  // from the old one.
  const engine::Scene* before = Engine().ActiveScene();

  manager.RestartLevel(true);
  EXPECT_TRUE(manager.IsRestartingLevel());
  Step();
  EXPECT_TRUE(manager.IsRestartingLevel()) << "loaded, but OnLevelStart not raised yet";
  // The flag is cleared on the frame that raises OnLevelStart, one frame after the scene itself
  // appears.
  Step();
  EXPECT_FALSE(manager.IsRestartingLevel());
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ActiveScene(), "scenes/L2.scene.json");
  EXPECT_NE(Engine().ActiveScene(), before) << "the scene was loaded afresh";

  // An ordinary load after the restart shows that nothing left over from it raises the flag or
  // adds another start.
  LoadAndSettle(2);
  EXPECT_FALSE(manager.IsRestartingLevel());
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(manager.OnLevelStart.Count(), 2u) << "the one-shot listener removed itself";
}

TEST_F(LevelManagerTest, ARestartNotAskedByThePlayerLeavesTheFlagDown) {
  LoadAndSettle(0);
  manager.RestartLevel(false);
  EXPECT_FALSE(manager.IsRestartingLevel());
  Step(3);
  EXPECT_EQ(ActiveScene(), "scenes/L1.scene.json");
}

TEST_F(LevelManagerTest, AFailedLoadIsLoggedRaisesNoLevelStartAndKeepsTheRunningScene) {
  LoadAndSettle(0);
  // No file is written under this path, so the list entry is valid but its load fails.
  manager.levelDatas[1]->gameScene = "scenes/Missing.scene.json";
  int pre = 0;
  int starts = 0;
  manager.OnLevelStartPreLoad += engine::Delegate<>::Lambda([&] { ++pre; });
  manager.OnLevelStart += engine::Delegate<>::Lambda([&] { ++starts; });
  LoadAndSettle(1);
  // OnLevelStartPreLoad is raised before the outcome of the load is known, so its listeners cannot
  // count on an OnLevelStart to follow.
  EXPECT_EQ(pre, 1);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(ActiveScene(), "scenes/L1.scene.json");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing.scene.json"));
}

TEST_F(LevelManagerTest, TwoLoadsStartedTogetherBothRunAndBothRaiseTheirEvents) {
  int starts = 0;
  manager.OnLevelStart += engine::Delegate<>::Lambda([&] { ++starts; });
  manager.LoadLevel(0);
  manager.LoadLevel(1);
  Step(3);
  EXPECT_EQ(starts, 2);
  // The load started last decides the active scene.
  EXPECT_EQ(ActiveScene(), "scenes/L2.scene.json");
}

TEST_F(LevelManagerTest, CurrentLevelDataComesFromTheListOrTheScenesFallback) {
  LoadAndSettle(2);
  EXPECT_EQ(manager.GetCurrentLevelData(), manager.levelDatas[2]);

  // This scene is not in the list, so its level data must come from the component. It names the
  // second level's asset, and the comparison below needs the asset database to return the same
  // object for the same path.
  Write("scenes/Showcase.scene.json", R"({"objects": [{"id": "f", "components": [
      {"type": "LevelDataFallback", "fields": {"_levelData": {"asset": "config/L2.level.json"}}}]}]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/Showcase.scene.json"));
  EXPECT_EQ(manager.GetCurrentSceneNumber(), -1);
  EXPECT_EQ(manager.GetCurrentLevelData(), manager.levelDatas[1]);

  Write("scenes/Bare.scene.json", R"({"objects": []})");
  // With neither a list entry nor a fallback in the scene, the result is null and the error names
  // the component to add.
  ASSERT_TRUE(Scenes().LoadScene("scenes/Bare.scene.json"));
  EXPECT_TRUE(engine::IsNull(manager.GetCurrentLevelData()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LevelDataFallback"));
}

TEST_F(LevelManagerTest, WithoutLevelsLoadLevelIsRefusedAndLoadNextLevelReloadsTheActiveScene) {
  LoadAndSettle(1);
  // The two calls treat an empty list differently: LoadLevel stops before raising any event, while
  // LoadNextLevel still raises the pre-load event and loads the active scene afresh.
  manager.levelDatas.clear();
  int pre = 0;
  manager.OnLevelStartPreLoad += engine::Delegate<>::Lambda([&] { ++pre; });

  manager.LoadLevel(0);
  EXPECT_EQ(pre, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no levelDatas"));

  const engine::Scene* before = Engine().ActiveScene();
  manager.LoadNextLevel();
  Step(3);
  EXPECT_EQ(pre, 1);
  EXPECT_EQ(ActiveScene(), "scenes/L2.scene.json");
  EXPECT_NE(Engine().ActiveScene(), before);
}

TEST_F(LevelManagerTest, AddsTheLevelToTheRunReport) {
  // Index 4 is shown as 5 and wraps to 4 mod 3 = 1, the second scene.
  GameSaver::Save().LevelData.LevelIndex = 4;
  LoadAndSettle(manager.GetCurrentLevelNumber());
  nlohmann::json report;
  engine::RunReport::Fill(report);
  EXPECT_EQ(report["level"], (nlohmann::json{{"index", 4}, {"number", 5}, {"scene", "scenes/L2.scene.json"}}));
}

}  // namespace
