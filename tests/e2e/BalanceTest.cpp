// `gale balance` through the real executable: the table and the report of levels played in
// a row from a fresh save (past the last level the scenes start again), the upgrades each
// strategy may buy, its refusals of bad command lines and of a data directory that holds a
// save, and its exit code when a level cannot be won.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "E2eSupport.h"

namespace {

namespace fs = std::filesystem;
using e2e::Outcome;

class BalanceTest : public e2e::ScratchTest {
 protected:
  BalanceTest() : ScratchTest("gale-e2e-balance-") {}

  // The level scenes of the build list, in order (the start scene left out).
  static std::vector<std::string> LevelScenes(const fs::path& assets = fs::path(GALE_SOURCE_DIR) / "assets") {
    const nlohmann::json build = nlohmann::json::parse(e2e::ReadAll(assets / "build.json"));
    std::vector<std::string> scenes;
    for (std::size_t i = 1; i < build["scenes"].size(); ++i) scenes.push_back(build["scenes"][i].get<std::string>());
    return scenes;
  }

  nlohmann::json ReadReport() const { return nlohmann::json::parse(e2e::ReadAll(dir_ / "report.json")); }

  // The table's rows: the lines under the header, split at blanks.
  static std::vector<std::vector<std::string>> Rows(const std::string& out) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);  // strategy
    std::getline(lines, line);  // header
    while (std::getline(lines, line)) {
      std::istringstream words(line);
      std::vector<std::string> row;
      for (std::string w; words >> w;) row.push_back(w);
      if (!row.empty()) rows.push_back(row);
    }
    return rows;
  }

  // A copy of the game's assets whose level `scene` has every trash zone locked for good.
  fs::path AssetsWithAnUnwinnableLevel(const std::string& scene) const {
    const fs::path assets = dir_ / "assets";
    fs::copy(fs::path(GALE_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    nlohmann::json doc = nlohmann::json::parse(e2e::ReadAll(assets / scene));
    int locked = 0;
    std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& node) {
      if (node.is_object()) {
        if (node.value("type", "") == "TrashZone") {
          node["fields"]["requeredPower"] = 99;
          ++locked;
        }
        for (auto& [key, child] : node.items()) walk(child);
      } else if (node.is_array()) {
        for (auto& child : node) walk(child);
      }
    };
    walk(doc);
    EXPECT_GT(locked, 0) << scene << " has no trash zone to lock";
    std::ofstream(assets / scene, std::ios::binary) << doc.dump(1);
    return assets;
  }
};

// A whole level may take 21,600 frames, which a sanitized build on a busy machine plays in
// well over the usual two minutes.
constexpr int kLongRun = 400;

// The two levels after the last: the shown number goes on, the scenes start again.
TEST_F(BalanceTest, PlaysLevelsInARowPastTheLastAndTheTableAndReportAgree) {
  const std::vector<std::string> scenes = LevelScenes();
  ASSERT_GE(scenes.size(), 2u);
  const int first = static_cast<int>(scenes.size()) + 1;
  // No data directory given: a temporary one, never the player's (HOME points into the scratch).
  const fs::path home = dir_ / "home";
  fs::create_directories(home);
  const Outcome r = Gale("balance --strategy capacity --levels " + std::to_string(first) + "-" +
                             std::to_string(first + 1) + " --report " + (dir_ / "report.json").string(),
                         "HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "xdg").string(), kLongRun);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::is_empty(home)) << "nothing written to the player's data directory";

  const nlohmann::json report = ReadReport();
  EXPECT_EQ(report["strategy"], "capacity");
  ASSERT_EQ(report["levels"].size(), 2u) << report.dump(2);
  const std::set<std::string> fields = {"level",           "scene",       "won",             "frames",
                                        "gold_earned",     "gold_spent",  "upgrades_bought", "fish_caught",
                                        "coins_delivered", "blocks_placed"};
  const std::vector<std::vector<std::string>> rows = Rows(r.out);
  ASSERT_EQ(rows.size(), 2u) << r.out;
  EXPECT_NE(r.out.find("strategy capacity"), std::string::npos) << r.out;
  for (std::size_t i = 0; i < 2; ++i) {
    const nlohmann::json& level = report["levels"][i];
    std::set<std::string> keys;
    for (const auto& [key, value] : level.items()) keys.insert(key);
    EXPECT_EQ(keys, fields);
    EXPECT_EQ(level["level"], first + static_cast<int>(i));
    EXPECT_EQ(level["scene"], scenes[i]) << "level " << level["level"];
    EXPECT_TRUE(level["won"].get<bool>());
    EXPECT_GT(level["frames"].get<int>(), 0);
    EXPECT_LE(level["frames"].get<int>(), 21600);
    EXPECT_GT(level["blocks_placed"].get<int>(), 0) << "every level has buildings";
    EXPECT_GT(level["gold_earned"].get<int>(), 0);
    const nlohmann::json& bought = level["upgrades_bought"];
    EXPECT_EQ(bought["Income"], 0) << "capacity only";
    // The first level's lesson teaches Force: a player buys what it shows.
    EXPECT_LE(bought["Force"].get<int>(), i == 0 ? 1 : 0);
    // The table says the same: level, scene file, won, frames, ..., spent, Force, Capacity, Income,
    // fish, blocks, trips.
    const std::vector<std::string>& row = rows[i];
    ASSERT_EQ(row.size(), 14u) << r.out;
    EXPECT_EQ(row[0], level["level"].dump());
    EXPECT_EQ(row[1], fs::path(level["scene"].get<std::string>()).filename().string());
    EXPECT_EQ(row[2], "yes");
    EXPECT_EQ(row[3], level["frames"].dump());
    EXPECT_EQ(std::stoi(row[4]) + std::stoi(row[5]) + std::stoi(row[6]), level["gold_earned"].get<int>());
    EXPECT_EQ(row[7], level["gold_spent"].dump());
    EXPECT_EQ(row[8], bought["Force"].dump());
    EXPECT_EQ(row[9], bought["Capacity"].dump());
    EXPECT_EQ(row[10], bought["Income"].dump());
    EXPECT_EQ(row[11], level["fish_caught"].dump());
    EXPECT_EQ(row[12], level["blocks_placed"].dump());
    EXPECT_EQ(row[13], level["coins_delivered"].dump());
  }
}

// From the second level on each win asks for more gold than the player carries in plus
// what the level's piles and trash pay, so whatever a strategy buys, the villagers must
// have brought coins before it wins.
class BalanceStrategyTest : public BalanceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BalanceStrategyTest, FromTheSecondLevelOnNoWinComesWithoutTheVillagersCoins) {
  const std::vector<std::string> scenes = LevelScenes();
  ASSERT_GE(scenes.size(), 2u);
  const Outcome r =
      GaleOnData(std::string("balance --strategy ") + GetParam() + " --report " + (dir_ / "report.json").string(),
                 kLongRun);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json report = ReadReport();
  ASSERT_EQ(report["levels"].size(), scenes.size()) << report.dump(2);
  for (const nlohmann::json& level : report["levels"]) {
    SCOPED_TRACE(level.dump());
    EXPECT_TRUE(level["won"].get<bool>());
    if (level["level"] == 1) continue;
    EXPECT_GT(level["fish_caught"].get<int>(), 0);
    EXPECT_GT(level["coins_delivered"].get<int>(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStrategy, BalanceStrategyTest, ::testing::Values("force", "capacity", "income", "mixed"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(BalanceTest, ALevelNotWonInTime) {
  const std::vector<std::string> scenes = LevelScenes();
  ASSERT_GE(scenes.size(), 2u);
  const fs::path assets = AssetsWithAnUnwinnableLevel(scenes[1]);
  const Outcome r = GaleOnData(
      "balance --assets " + assets.string() + " --strategy force --levels 2-3 --report " + (dir_ / "report.json").string(),
      kLongRun);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("level 2 (" + scenes[1] + ") is not won within 21600 frames"), std::string::npos) << r.err;
  const nlohmann::json report = ReadReport();
  ASSERT_EQ(report["levels"].size(), 1u) << "the run stops at the level it cannot win";
  EXPECT_FALSE(report["levels"][0]["won"].get<bool>());
  EXPECT_EQ(report["levels"][0]["frames"], 21600);
  const auto rows = Rows(r.out);
  ASSERT_EQ(rows.size(), 1u) << r.out;
  EXPECT_EQ(rows[0][2], "no");
}

TEST_F(BalanceTest, RefusesBadCommandLinesBeforePlaying) {
  const int levels = static_cast<int>(LevelScenes().size());
  const std::string beyond = "1-" + std::to_string(2 * levels + 1);
  const struct {
    std::string args;
    std::string says;
  } cases[] = {
      {"--strategy greedy", "option '--strategy' needs force, capacity, income or mixed, got 'greedy'"},
      {"--strategy", "option '--strategy' needs a value"},
      {"--levels 0-2", "option '--levels' needs A-B with level numbers from 1, got '0-2'"},
      {"--levels 3-1", "option '--levels' needs A-B with A at most B, got '3-1'"},
      {"--levels two", "option '--levels' needs A-B with level numbers from 1, got 'two'"},
      {"--levels 1-", "option '--levels' needs A-B with level numbers from 1, got '1-'"},
      {"--levels -2", "option '--levels' needs A-B with level numbers from 1, got '-2'"},
      {"--levels 1--2", "option '--levels' needs A-B with level numbers from 1, got '1--2'"},
      {"--levels " + beyond, "option '--levels " + beyond + "' goes beyond level " + std::to_string(2 * levels)},
      {"--report " + (dir_ / "missing" / "r.json").string(), "the directory of '--report"},
      {"--frames 10", "unknown option '--frames'"},
      {"--assets " + (dir_ / "nowhere").string(), "assets directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome r = GaleOnData("balance " + c.args);
    e2e::ExpectRefusal(r, "gale balance: " + c.says);
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

TEST_F(BalanceTest, RefusesADataDirectoryThatHoldsASaveAndLeavesTheSaveAsItWas) {
  const Outcome path = GaleOnData("save path");
  ASSERT_EQ(path.exitCode, 0) << path.err;
  const fs::path save = path.out.substr(0, path.out.find('\n'));
  fs::create_directories(save.parent_path());
  const std::string text = "{\"kept\": true}";
  std::ofstream(save, std::ios::binary) << text;
  e2e::ExpectRefusal(GaleOnData("balance --levels 1-1"),
                     "gale balance: the data directory '" + Data().string() + "' already holds a save (" +
                         save.filename().string() + ")");
  EXPECT_EQ(e2e::ReadAll(save), text);

  const fs::path file = dir_ / "a-file";
  std::ofstream(file) << "x";
  e2e::ExpectRefusal(Gale("balance --data-dir " + file.string()),
                     "gale balance: the data directory '" + file.string() + "' is not a directory");
}

TEST_F(BalanceTest, HelpNamesEveryOption) {
  const Outcome r = Gale("balance --help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* option : {"--levels A-B", "--strategy", "--data-dir D", "--report FILE", "21600"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  EXPECT_NE(Gale("--help").out.find("balance"), std::string::npos);
}

}  // namespace
