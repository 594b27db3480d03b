// A whole level played end to end through the real gale executable: the autopilot starts
// the game from the start window, clears the first level's objectives, buys a Force
// upgrade at the altar and wins; a tap on the next-level button then starts the next level.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "E2eSupport.h"

namespace {

namespace fs = std::filesystem;

class WinnableLevelTest : public e2e::ScratchTest {
 protected:
  WinnableLevelTest() : ScratchTest("gale-e2e-win-") {}

  std::vector<nlohmann::json> Analytics() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(Data() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return events;
  }
};

TEST_F(WinnableLevelTest, TheAutopilotWinsTheFirstLevelWithAnUpgradeBought) {
  const nlohmann::json r = Sim("--autopilot --frames 36000");
  EXPECT_EQ(r["level"]["scene"], "scenes/Level1.scene.json");
  EXPECT_TRUE(r["won"].get<bool>());
  EXPECT_EQ(r["window"], "Win");
  ASSERT_GE(r["objectives"].size(), 3u) << r.dump(2);
  for (const auto& objective : r["objectives"]) EXPECT_TRUE(objective["completed"].get<bool>()) << objective.dump();
  // Gold went on at least one upgrade: a Force level is stored.
  ASSERT_TRUE(r["resources"].contains("Force")) << r["resources"].dump();
  EXPECT_GE(r["resources"]["Force"].get<int>(), 1);
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
  const auto events = Analytics();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (nlohmann::json{{"event", "level_started"}, {"level", 1}}));
}

TEST_F(WinnableLevelTest, TheNextLevelButtonStartsTheNextLevelAndReportsBothEvents) {
  const nlohmann::json r = Sim("--autopilot --frames 36300 --action tap:NextLevelButton@36000");
  ASSERT_EQ(r["actions"].size(), 1u);
  EXPECT_TRUE(r["actions"][0]["done"].get<bool>()) << r["actions"].dump();
  EXPECT_TRUE(r["actions"][0]["reached"].get<bool>());
  EXPECT_TRUE(r["won"].get<bool>());
  EXPECT_EQ(r["level"], (nlohmann::json{{"index", 1}, {"number", 2}, {"scene", "scenes/Level2.scene.json"}}));
  // The next level opened on its start window, which the autopilot tapped through.
  EXPECT_EQ(r["window"], "Game");
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
  const auto events = Analytics();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], (nlohmann::json{{"event", "level_started"}, {"level", 1}}));
  EXPECT_EQ(events[1]["event"], "level_completed");
  EXPECT_EQ(events[2], (nlohmann::json{{"event", "level_started"}, {"level", 2}}));
}

// The gold a level's win asks for; 0 when it asks for none.
int GoldTarget(const std::string& scene) {
  int target = 0;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    if (node.is_object()) {
      if (node.value("type", "") == "VictoryConditionResource") target = node["fields"]["_wantedAmount"].get<int>();
      for (const auto& [key, child] : node.items()) walk(child);
    } else if (node.is_array()) {
      for (const auto& child : node) walk(child);
    }
  };
  walk(nlohmann::json::parse(e2e::ReadAll(fs::path(GALE_SOURCE_DIR) / "assets/scenes" / (scene + ".scene.json"))));
  return target;
}

int FirstForcePrice() {
  const nlohmann::json config =
      nlohmann::json::parse(e2e::ReadAll(fs::path(GALE_SOURCE_DIR) / "assets/config/UpgradeSystemConfig.asset.json"));
  for (const auto& list : config["fields"]["Prices"])
    if (list["Key"] == 0) return list["Prices"][0].get<int>();
  ADD_FAILURE() << "no Force prices";
  return 0;
}

// Every level, started on its own, is won by the autopilot within six minutes of game time,
// its buildings among the objectives and each of them given every block it takes. A level
// after the first starts as it does for a player who has just won the one before: holding
// the gold that level asked for and the Force level the first one's lesson buys, because a
// win's gold is counted from what the player already holds.
TEST_F(WinnableLevelTest, TheAutopilotBuildsEveryLevelsBuildingsAndWinsWithinSixMinutes) {
  const std::vector<std::string> levels = {"Level1", "Level2", "Level3", "Level4", "Level5"};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i]);
    std::string carried;
    if (i > 0)
      carried = " --action add-gold:" + std::to_string(GoldTarget(levels[i - 1]) + FirstForcePrice()) +
                "@0 --action buy:Force@0";
    const nlohmann::json r = Sim("--autopilot --frames 21600 --scene " + std::string(GALE_SOURCE_DIR) +
                                 "/assets/scenes/" + levels[i] + ".scene.json" + carried);
    EXPECT_TRUE(r["won"].get<bool>()) << r["objectives"].dump(2);
    EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
    int sites = 0;
    for (const auto& objective : r["objectives"]) {
      if (!objective.contains("blocks")) continue;
      ++sites;
      EXPECT_TRUE(objective["completed"].get<bool>()) << objective.dump();
      EXPECT_GT(objective["blocks"]["needed"].get<int>(), 0) << objective.dump();
      EXPECT_EQ(objective["blocks"]["placed"], objective["blocks"]["needed"]) << objective.dump();
    }
    EXPECT_GE(sites, 2) << r["objectives"].dump(2);
    std::filesystem::remove_all(Data());
  }
}

TEST_F(WinnableLevelTest, ATapOnAButtonThatIsNotThereIsReportedNotPerformed) {
  const nlohmann::json r = Sim("--frames 30 --action tap:NextLevelButton@10");
  ASSERT_EQ(r["actions"].size(), 1u);
  EXPECT_FALSE(r["actions"][0]["done"].get<bool>());
  EXPECT_FALSE(r["won"].get<bool>());
  EXPECT_EQ(r["log"]["warning"], 1);
}

}  // namespace
