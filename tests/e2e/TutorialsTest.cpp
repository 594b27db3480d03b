// The tutorials of the first level played through the real gale executable: a new player
// (the autopilot) is led through all five in order and wins, a second run shows none; in
// the upgrade lesson only the Force button takes a finger; a lesson whose place is not in
// the level ends with one warning and the next one goes on.
#include <fstream>
#include <string>
#include <vector>

#include "E2eSupport.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kAllFive{"TutorialMove", "TutorialClearTrash", "TutorialBuildHouse",
                                        "TutorialCatchFish", "TutorialGetUpgrade"};

class TutorialsTest : public e2e::ScratchTest {
 protected:
  TutorialsTest() : ScratchTest("gale-e2e-tutorials-") {}

  fs::path SaveFile() const { return Data() / "Prog" / "SData.json"; }
  nlohmann::json SavedRecord() const { return nlohmann::json::parse(e2e::ReadAll(SaveFile())); }

  // A save as a previous run left it, with these tutorials done and this much gold.
  void PreviousRun(const std::vector<std::string>& done, int gold) {
    Sim("--frames 2");
    nlohmann::json save = SavedRecord();
    save["completedTutorials"] = done;
    save["resources"] = {{"_keys", {"Gold"}}, {"_values", {gold}}};
    std::ofstream(SaveFile()) << save.dump();
  }

  // The first level with a change, written to the scratch directory; its path.
  std::string Level1With(const std::string& name, void (*change)(nlohmann::json& object)) {
    nlohmann::ordered_json scene =
        nlohmann::ordered_json::parse(e2e::ReadAll(fs::path(GALE_SOURCE_DIR) / "assets/scenes/Level1.scene.json"));
    for (auto& object : scene["objects"])
      if (object.value("name", "") == name) {
        nlohmann::json plain = object;
        change(plain);
        object = plain;
      }
    const fs::path path = dir_ / "Level1.scene.json";
    std::ofstream(path) << scene.dump();
    return path.string();
  }

  int LogLinesWith(const std::string& a, const std::string& b) const {
    std::ifstream in(Data() / "gale.log");
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(TutorialsTest, ANewPlayerIsLedThroughAllFiveInOrderDownTheGoldRoadToTheWinAndNeverAgain) {
  const nlohmann::json r = Sim("--autopilot --frames 21600");
  EXPECT_EQ(r["tutorials"]["completed"], kAllFive);
  EXPECT_TRUE(r["tutorials"]["running"].is_null());
  EXPECT_EQ(SavedRecord()["completedTutorials"], kAllFive);
  EXPECT_GE(r["fish"]["caught"].get<int>(), 3) << r["fish"].dump();
  EXPECT_GT(r["villagers"]["coins_delivered"].get<int>(), 0) << r["villagers"].dump();
  EXPECT_GE(r["upgrades"]["Force"].get<int>(), 1);
  EXPECT_TRUE(r["won"].get<bool>());
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
  EXPECT_EQ(r["log"]["warning"], 0);

  const nlohmann::json again = Sim("--autopilot --frames 600");
  EXPECT_TRUE(again["tutorials"]["running"].is_null());
  EXPECT_EQ(again["tutorials"]["completed"], kAllFive);
  EXPECT_EQ(SavedRecord()["completedTutorials"], kAllFive);
}

TEST_F(TutorialsTest, InTheUpgradeLessonOnlyTheForceButtonTakesAFinger) {
  PreviousRun({"TutorialMove", "TutorialClearTrash", "TutorialBuildHouse", "TutorialCatchFish"}, 30);
  // The tornado stands on the altar: its panel comes up with the game window.
  const std::string scene = Level1With("Tornado", [](nlohmann::json& o) { o["position"] = {7, 0, -5}; });
  const nlohmann::json shadowed = Sim("--scene " + scene + " --frames 300 --action tap:StartGameButton@30" +
                                      " --action tap:UpgradeCapacityButton@200 --action click:270,700@210");
  ASSERT_EQ(shadowed["actions"].size(), 3u);
  EXPECT_FALSE(shadowed["actions"][1]["reached"].get<bool>()) << "the shadow covers the Capacity button";
  EXPECT_EQ(shadowed["upgrades"]["Capacity"], 0);
  EXPECT_EQ(shadowed["upgrades"]["Force"], 0);
  EXPECT_EQ(shadowed["resources"]["Gold"], 30);
  EXPECT_EQ(shadowed["tutorials"]["running"]["id"], "TutorialGetUpgrade");
  EXPECT_EQ(shadowed["tutorials"]["running"]["caption"], "");

  // The Force button's centre: 300 × 380 units at (-340, 230) over the panel's bottom edge.
  const nlohmann::json bought = Sim("--scene " + scene + " --frames 300 --action tap:StartGameButton@30" +
                                    " --action click:270,700@210 --action click:100,125@250");
  for (const auto& action : bought["actions"]) EXPECT_TRUE(action["done"].get<bool>()) << action.dump();
  EXPECT_EQ(bought["upgrades"]["Force"], 1);
  EXPECT_EQ(bought["resources"]["Gold"], 0);
  EXPECT_TRUE(bought["tutorials"]["running"].is_null());
  EXPECT_EQ(bought["tutorials"]["completed"], kAllFive);
}

TEST_F(TutorialsTest, ALessonWhosePlaceIsNotInTheLevelEndsWithOneWarningAndTheNextGoesOn) {
  PreviousRun({"TutorialMove", "TutorialClearTrash", "TutorialBuildHouse"}, 0);
  const std::string scene = Level1With("Beach", [](nlohmann::json& o) { o["active"] = false; });
  const nlohmann::json r = Sim("--scene " + scene + " --autopilot --frames 3600");
  const auto& done = r["tutorials"]["completed"];
  ASSERT_GE(done.size(), 4u) << r["tutorials"].dump();
  EXPECT_EQ(done[3], "TutorialCatchFish");
  EXPECT_EQ(LogLinesWith("TutorialCatchFish", "finds no beach"), 1);
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
  const bool upgradeGoesOn = done.size() == 5u || r["tutorials"]["running"].value("id", "") == "TutorialGetUpgrade";
  EXPECT_TRUE(upgradeGoesOn) << r["tutorials"].dump();
}

}  // namespace
