// End-to-end runs of gale sim through the level sequence: the start scene loads the saved
// level, and the level index and resources persist in the data directory between runs.
#include <fstream>
#include <string>

#include "E2eSupport.h"

namespace {

namespace fs = std::filesystem;

class LevelsTest : public e2e::ScratchTest {
 protected:
  LevelsTest() : ScratchTest("gale-e2e-levels-") {}

  nlohmann::json Sim(int frames) { return ScratchTest::Sim("--frames " + std::to_string(frames)); }
  fs::path SaveFile() const { return Data() / "Prog" / "SData.json"; }
  // A save as an earlier run of the game leaves it (development builds write plain files).
  void WriteSave(int levelIndex, int gold, int force) {
    fs::create_directories(SaveFile().parent_path());
    std::ofstream(SaveFile(), std::ios::binary)
        << R"({"resources":{"reorderableList":{},"reqReferences":null,"isExpanded":false,)"
        << R"("_keyValues":["Gold","Force"],"_keys":["Gold","Force"],"_values":[)" << gold << "," << force
        << R"(]},"completedTutorials":[],"settings":{"isSoundOn":true,"isVibrationOn":true},)"
        << R"("LevelData":{"LevelIndex":)" << levelIndex << R"(,"completedObjects":[]}})";
  }
};

TEST_F(LevelsTest, AFreshPlayerStartsInTheFirstLevelWithNothingLogged) {
  const nlohmann::json r = Sim(600);
  EXPECT_EQ(r["scene"], "scenes/Level1.scene.json");
  EXPECT_EQ(r["level"], (nlohmann::json{{"index", 0}, {"number", 1}, {"scene", "scenes/Level1.scene.json"}}));
  EXPECT_EQ(r["resources"], (nlohmann::json{{"Gold", 0}}));
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
  EXPECT_EQ(r["log"]["warning"], 0);
  EXPECT_TRUE(fs::exists(SaveFile())) << "the first run creates the save";
}

// Every level of the build list opens on its start window with its trash zones to clear,
// and nothing in it needs fixing.
TEST_F(LevelsTest, EveryLevelOpensOnItsStartWindowWithObjectivesAndNothingLogged) {
  const char* scenes[] = {"scenes/Level1.scene.json", "scenes/Level2.scene.json", "scenes/Level3.scene.json",
                          "scenes/Level4.scene.json", "scenes/Level5.scene.json"};
  for (int index = 0; index < 5; ++index) {
    WriteSave(index, 0, 0);
    const nlohmann::json r = Sim(120);
    EXPECT_EQ(r["level"]["scene"], scenes[index]);
    EXPECT_EQ(r["window"], "Start") << scenes[index];
    EXPECT_FALSE(r["won"].get<bool>());
    EXPECT_GE(r["objectives"].size(), 4u) << scenes[index];
    for (const auto& objective : r["objectives"]) EXPECT_FALSE(objective["completed"].get<bool>());
    EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
    EXPECT_EQ(r["log"]["warning"], 0) << scenes[index];
  }
}

TEST_F(LevelsTest, TheSavedLevelAndResourcesCarryOverFromRunToRun) {
  WriteSave(6, 120, 2);
  for (int run = 1; run <= 2; ++run) {
    const nlohmann::json r = Sim(120);
    // Index 6 of five levels plays the second scene, shown as level 7.
    EXPECT_EQ(r["level"], (nlohmann::json{{"index", 6}, {"number", 7}, {"scene", "scenes/Level2.scene.json"}}))
        << "run " << run;
    EXPECT_EQ(r["resources"], (nlohmann::json{{"Gold", 120}, {"Force", 2}})) << "run " << run;
    EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
  }
  const auto save = nlohmann::json::parse(e2e::ReadAll(SaveFile()));
  EXPECT_EQ(save["LevelData"]["LevelIndex"], 6);
  EXPECT_EQ(save["resources"]["_values"], (nlohmann::json{120, 2}));
}

TEST_F(LevelsTest, AnUnreadableSaveIsKeptAsideAndTheGameStartsFromTheFirstLevel) {
  fs::create_directories(SaveFile().parent_path());
  std::ofstream(SaveFile()) << "{not a save";
  const nlohmann::json r = Sim(60);
  EXPECT_EQ(r["level"]["scene"], "scenes/Level1.scene.json");
  bool keptAside = false;
  for (const auto& e : fs::directory_iterator(SaveFile().parent_path()))
    keptAside = keptAside || e.path().filename().string().rfind("SData.json.corrupt-", 0) == 0;
  EXPECT_TRUE(keptAside);
  // A second run finds the fresh record and logs nothing.
  const nlohmann::json again = Sim(60);
  EXPECT_EQ(again["log"]["error"], 0) << again["errors"].dump();
}

}  // namespace
