// End-to-end runs of gale sim's scripted actions, which go through the game's own buttons
// and purchases (never the save directly), and of a level scene run on its own.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "E2eSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs `gale sim` with scripted actions written as KIND@FRAME and checks the outcome in the JSON
// report, the save file and the analytics log. Run() builds the command line and returns the
// report, while SavedResources() and AnalyticsLines() read what that run left under Data(), so
// call them after it. Refused() starts the executable itself, because a refusal is judged by exit
// code and stderr. Several tests set the report against the files, so a change has to keep them in
// agreement.
constexpr int kForcePrices[] = {30, 80};  // the first two Force prices of the authored config

class SimActionsTest : public e2e::ScratchTest {
 protected:
  SimActionsTest() : ScratchTest("gale-e2e-actions-") {}

  // Each action becomes an `--action` option of its own, after `extra`. Nothing is quoted here:
  // Run(30, {"buy:Force@10"}) passes `--frames 30  --action buy:Force@10`.
  nlohmann::json Run(int frames, const std::vector<std::string>& actions, const std::string& extra = "") {
    std::string args = "--frames " + std::to_string(frames) + " " + extra;
    for (const std::string& action : actions) args += " --action " + action;
    return Sim(args);
  }
  nlohmann::json SaveFile() const { return nlohmann::json::parse(e2e::ReadAll(Data() / "Prog" / "SData.json")); }
  // The save's resources map, read back into key → value.
  std::map<std::string, int> SavedResources() const {
    // The save keeps the map as two parallel arrays, so entry i of `_keys` belongs to entry i of
    // `_values`. A resource never written is absent from the result: at() throws for it and
    // count() gives 0.
    const nlohmann::json resources = SaveFile()["resources"];
    std::map<std::string, int> out;
    for (std::size_t i = 0; i < resources["_keys"].size(); ++i)
      out[resources["_keys"][i].get<std::string>()] = resources["_values"][i].get<int>();
    return out;
  }
  // Parses one JSON document per line and keeps the file's order, which lets a test compare the
  // whole sequence of events. Empty lines are skipped because parse() throws on empty text.
  std::vector<nlohmann::json> AnalyticsLines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(e2e::ReadAll(Data() / "analytics.jsonl"));
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // `gale sim` expected to refuse: exit code and what it said on stderr.
  std::pair<int, std::string> Refused(const std::string& args) {
    const fs::path err = dir_ / "stderr.txt";
    // The command goes through the shell for its redirections, and the paths are not quoted, so
    // they must not contain spaces.
    const std::string cmd = std::string(GALE_EXE) + " sim " + args + " --data-dir " + Data().string() +
                            " > /dev/null 2> " + err.string();
    const int status = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code: on Linux a program that exits with 2
    // yields 512, and WEXITSTATUS turns that back into 2. It also waits for the command, so
    // stderr.txt is complete when it is read.
    return {WEXITSTATUS(status), e2e::ReadAll(err)};
  }
};

TEST_F(SimActionsTest, AddedGoldBuysForceAsTheUpgradeButtonDoesInTheReportAndTheSave) {
  // The gold has to arrive at an earlier frame than the purchase. One Force at 30 leaves 100000 -
  // 30 = 99970, expected in both the report and the save.
  const nlohmann::json r = Run(30, {"add-gold:100000@5", "buy:Force@10"});
  EXPECT_EQ(r["upgrades"], (nlohmann::json{{"Force", 1}, {"Capacity", 0}, {"Income", 0}}));
  EXPECT_EQ(r["resources"]["Gold"], 100000 - kForcePrices[0]);
  for (const auto& action : r["actions"]) EXPECT_TRUE(action["done"].get<bool>()) << action.dump();
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
  const auto saved = SavedResources();
  EXPECT_EQ(saved.at("Force"), 1);
  EXPECT_EQ(saved.at("Gold"), 100000 - kForcePrices[0]);
}

TEST_F(SimActionsTest, PurchasesRepeatUntilTheGoldRunsShortWhichChangesNothingAndSaysWhy) {
  // 30 + 80 = 110 gold pays for exactly two purchases: 110, then 80, then 0. The third would cost
  // 180.
  const int gold = kForcePrices[0] + kForcePrices[1];
  const nlohmann::json r =
      Run(30, {"add-gold:" + std::to_string(gold) + "@2", "buy:Force@5", "buy:Force@6", "buy:Force@7"});
  EXPECT_EQ(r["upgrades"]["Force"], 2);
  EXPECT_EQ(r["resources"]["Gold"], 0);
  ASSERT_EQ(r["actions"].size(), 4u);
  EXPECT_TRUE(r["actions"][2]["done"].get<bool>());
  // Entry 0 is the add-gold action, so entry 3 is the third purchase. The whole object is
  // compared, so a field added to the report's actions also breaks this line.
  EXPECT_EQ(r["actions"][3], (nlohmann::json{{"action", "buy:Force@7"}, {"frame", 7}, {"done", false},
                                            {"why", "not enough gold: 0 of 180"}}));
  EXPECT_EQ(SavedResources().at("Force"), 2);
}

TEST_F(SimActionsTest, WithoutGoldAPurchaseLeavesTheSaveAsItWas) {
  const nlohmann::json r = Run(20, {"buy:Capacity@10"});
  EXPECT_EQ(r["actions"][0]["done"], false);
  EXPECT_EQ(r["actions"][0]["why"], "not enough gold: 0 of 25");
  EXPECT_EQ(r["upgrades"]["Capacity"], 0);
  // The refused purchase must not even leave a Capacity entry of 0 behind in the save.
  EXPECT_EQ(SavedResources().count("Capacity"), 0u);
}

// Past the fifth island the sequence starts again with the first, while the number shown
// goes on counting.
TEST_F(SimActionsTest, FiveNextLevelsWrapToTheFirstSceneAndTheNumberKeepsCounting) {
  // Five steps on from level 1 give number 6, and (6 - 1) % 5 = 0 is the first scene again.
  const nlohmann::json r = Run(90, {"next-level@10", "next-level@25", "next-level@40", "next-level@55", "next-level@70"});
  EXPECT_EQ(r["level"]["number"], 6);
  EXPECT_EQ(r["level"]["scene"], "scenes/Level1.scene.json") << "five levels, then the first again";
  // The saved index counts from 0 and does not wrap, so number 6 is stored as 5.
  EXPECT_EQ(SaveFile()["LevelData"]["LevelIndex"], 5);
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
  // Eleven events are expected: six starts with a completion between each two. The sixth level is
  // still being played, so no completion follows it.
  std::vector<nlohmann::json> expected;
  for (int level = 1; level <= 6; ++level) {
    expected.push_back({{"event", "level_started"}, {"level", level}});
    if (level < 6) expected.push_back({{"event", "level_completed"}});
  }
  EXPECT_EQ(AnalyticsLines(), expected);
}

TEST_F(SimActionsTest, RestartPlaysTheCurrentLevelAgainAsOftenAsAsked) {
  // Moving to level 2 first lets the test tell a restart of the current level from a return to the
  // first scene.
  const nlohmann::json r = Run(70, {"next-level@5", "restart@20", "restart@35", "restart@50"});
  EXPECT_EQ(r["scene"], "scenes/Level2.scene.json") << "the level played, not the first one";
  EXPECT_EQ(r["level"]["number"], 2);
  EXPECT_EQ(r["window"], "Start");
  for (const auto& action : r["actions"]) EXPECT_TRUE(action["done"].get<bool>()) << action.dump();
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
  EXPECT_EQ(r["log"]["warning"], 0);
}

TEST_F(SimActionsTest, AnActionPastTheLastFrameSaysSo) {
  // Frame 50 never comes in a run of 10 frames, yet the action still gets its entry in the report.
  const nlohmann::json r = Run(10, {"restart@50"});
  EXPECT_EQ(r["actions"][0]["done"], false);
  EXPECT_EQ(r["actions"][0]["why"], "the run ended before frame 50");
}

TEST_F(SimActionsTest, AClickOffTheScreenIsNotDoneAndSaysWhere) {
  // The last two clicks sit on either side of the edge: 540 is one past the last column, while
  // 539,959 is the last pixel of a 540x960 screen.
  const nlohmann::json r = Run(10, {"click:99999,99999@2", "click:540,10@3", "click:539,959@4"});
  EXPECT_EQ(r["actions"][0]["done"], false);
  EXPECT_EQ(r["actions"][0]["why"], "the pixel 99999,99999 is off the 540x960 screen");
  EXPECT_EQ(r["actions"][1]["done"], false) << "x runs from 0 to 539";
  EXPECT_EQ(r["actions"][2]["done"], true) << "the far corner is on the screen";
}

TEST_F(SimActionsTest, MalformedActionsAreRefusedWithOneLineAndExitCode2) {
  // Gold is a resource but not an upgrade that can be bought, and 99999999999 is made of digits
  // but exceeds a 32-bit int, whose maximum is 2147483647. The other rows have a missing or
  // surplus part, or an unknown kind.
  const struct {
    const char* action;
    const char* mustSay;
  } cases[] = {
      {"buy:Gold@3", "KEY one of Force, Capacity, Income"},
      {"buy@3", "expected tap:NAME@FRAME, next-level@FRAME"},
      {"add-gold:lots@3", "N a whole number"},
      {"add-gold:99999999999@3", "N a whole number"},
      {"next-level:2@3", "expected tap:NAME@FRAME"},
      {"restart@", "FRAME a whole number from 0"},
      {"jump@3", "expected tap:NAME@FRAME"},
  };
  for (const auto& c : cases) {
    const auto [code, err] = Refused(std::string("--frames 5 --action ") + c.action);
    EXPECT_EQ(code, 2) << c.action;
    EXPECT_NE(err.find(c.mustSay), std::string::npos) << c.action << ": " << err;
    // Exactly one newline means the message is a single finished line, with no usage text after
    // it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.action << ": " << err;
  }
  // Data() is not cleared between the cases, so this one check covers all of them.
  EXPECT_FALSE(fs::exists(Data() / "Prog" / "SData.json")) << "nothing ran";
}

// A level run directly gets the long-lived services the start scene keeps, as if the game
// had started there; its start window opens and nothing is logged.
TEST_F(SimActionsTest, EveryShippedLevelRunsOnItsOwn) {
  for (const char* scene : {"scenes/Level1.scene.json", "scenes/Level2.scene.json", "scenes/Level3.scene.json",
                            "scenes/Level4.scene.json", "scenes/Level5.scene.json"}) {
    // 50 gold covers the first Force price of 30 and leaves 20.
    const nlohmann::json r = Run(60, {"add-gold:50@1", "buy:Force@3"}, std::string("--scene ") + scene);
    EXPECT_EQ(r["scene"], scene);
    EXPECT_EQ(r["window"], "Start") << scene;
    EXPECT_EQ(r["upgrades"]["Force"], 1) << scene;
    EXPECT_EQ(r["log"]["error"], 0) << scene << ": " << r["errors"].dump();
    EXPECT_EQ(r["log"]["warning"], 0) << scene;
    // Each level needs a fresh save. Otherwise the next run would begin with Force at 1 and 20
    // gold, and 20 + 50 = 70 would not pay the second price of 80: Force would still read 1
    // without a purchase.
    fs::remove_all(Data());
  }
}

TEST_F(SimActionsTest, ASceneWhoseServicesNothingProvidesIsRefused) {
  const fs::path scene = dir_ / "alone.scene.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the executable opens it.
  std::ofstream(scene) << R"({"objects": [{"id": "s", "components": [)"
                       << R"({"type": "FinderInstaller", "fields": {"classNames": ["LevelManager", "Hurricane"]}}]}]})";
  const auto [code, err] = Refused("--frames 5 --scene " + scene.string());
  EXPECT_EQ(code, 2);
  // The scene asks for LevelManager as well, but the message goes straight to Hurricane, the one
  // service that cannot be supplied.
  EXPECT_NE(err.find("cannot run alone: nothing provides Hurricane"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
