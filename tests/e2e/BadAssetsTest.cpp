// End-to-end runs of `gale` on authored files that used to hang it, eat its memory or stop
// it with an exception text: counts in the billions, scene paths that are not files, and
// configuration assets no run could use. Each is refused with the file and JSON path, or
// with what stands at the path, in one line and exit code 2.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "E2eSupport.h"

namespace {

namespace fs = std::filesystem;
using e2e::ReadAll;

using e2e::Outcome;

class BadAssetsTest : public e2e::ScratchTest {
 protected:
  BadAssetsTest() : ScratchTest("gale-e2e-bad-assets-") {}

  Outcome RunGale(const std::string& command, const std::string& args) const {
    return GaleOnData(command + " " + args);
  }

  // A copy of the game's assets with one JSON file changed.
  fs::path AssetsWith(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    // The copy is made once per scratch directory, so a second call in the same test adds its
    // change to the first.
    const fs::path assets = dir_ / "assets";
    if (!fs::exists(assets)) fs::copy(fs::path(GALE_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    nlohmann::json doc = nlohmann::json::parse(ReadAll(assets / file));
    change(doc);
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // gale starts.
    std::ofstream(assets / file, std::ios::binary) << doc.dump(1);
    return assets;
  }

  static void ExpectOneLineRefusal(const Outcome& r, const std::string& mustSay) { e2e::ExpectRefusal(r, mustSay); }
};

TEST_F(BadAssetsTest, ScenePathsThatAreNotFilesAreRefusedSayingWhatTheyAreWithoutReadingOrBlocking) {
  fs::create_directories(dir_ / "dir.scene.json");
  // Opening a pipe for reading blocks until a writer comes, and none ever does here. A gale that
  // opened the path to find out what it is would hang.
  ASSERT_EQ(::mkfifo((dir_ / "pipe.scene.json").c_str(), 0644), 0);
  const struct {
    std::string command;
    std::string scene;
    std::string says;
  } cases[] = {
      {"sim", "/dev/zero", "/dev/zero: expected a regular file, found a device"},
      {"sim", (dir_ / "pipe.scene.json").string(), "pipe.scene.json: expected a regular file, found a named pipe"},
      {"sim", (dir_ / "dir.scene.json").string(), "dir.scene.json: expected a regular file, found a directory"},
      {"play", (dir_ / "pipe.scene.json").string(), "expected a regular file, found a named pipe"},
      {"shot --out " + (dir_ / "s.png").string(), "/dev/zero", "expected a regular file, found a device"},
  };
  // /dev/zero never ends, so reading it whole would fill the memory instead of failing. The shot
  // case carries its own --out inside the command, and the scene option is added behind it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + c.scene);
    const Outcome r = RunGale(c.command, "--scene " + c.scene + " --frames 2");
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // A complaint about JSON would mean the content had been read and parsed before the kind of
    // file was checked.
    EXPECT_EQ(r.err.find("valid JSON"), std::string::npos) << r.err;
  }
}

TEST_F(BadAssetsTest, ACountInTheBillionsIsRefusedWithFileAndJsonPathInsteadOfFillingTheMemory) {
  // Two billion still fits a signed 32-bit integer, whose largest value is 2,147,483,647. The
  // refusal therefore has to come from the range check of 0 to 1000, not from a failed number
  // conversion. The expected path says components[0], so it depends on FishZone being the first
  // component in the prefab.
  const fs::path assets = AssetsWith("prefabs/fish/SardineShoal.prefab.json", [](nlohmann::json& prefab) {
    for (auto& component : prefab["components"])
      if (component["type"] == "FishZone") component["fields"]["wantedFishes"] = 2'000'000'000;
  });
  ExpectOneLineRefusal(RunGale("sim", "--assets " + assets.string() + " --scene scenes/Level1.scene.json --frames 2"),
                       "prefabs/fish/SardineShoal.prefab.json: $.components[0].fields.wantedFishes: expected a count "
                       "from 0 to 1000, found a number 2000000000");
}

TEST_F(BadAssetsTest, APoolOfTwoBillionLeavesTheRunAtTheStartSceneWithTheRefusalInTheReport) {
  const fs::path assets = AssetsWith("config/level/VanishPool.asset.json",
                                     [](nlohmann::json& pool) { pool["fields"]["initCount"] = 2'000'000'000; });
  // Unlike the cases above, this run is expected to produce a report: the bad pool belongs to the
  // level, and the start scene still runs.
  const nlohmann::json report = Sim("--assets " + assets.string() + " --frames 60");
  EXPECT_EQ(report["scene"], "scenes/Start.scene.json") << "the level is refused whole";
  // Exactly one error: the refused level must not set off follow-up errors during the 60 frames.
  ASSERT_EQ(report["errors"].size(), 1u) << report.dump();
  EXPECT_NE(report["errors"][0].get<std::string>().find(
                "config/level/VanishPool.asset.json: $.fields.initCount: expected a count from 0 to 1000"),
            std::string::npos)
      << report["errors"][0];
}

TEST_F(BadAssetsTest, TheAutopilotWithoutAForcePriceListIsRefusedAtLoadNotStoppedByAMissingKey) {
  const fs::path assets = AssetsWith("config/UpgradeSystemConfig.asset.json", [](nlohmann::json& config) {
    // Key 0 is the Force list, as the expected message shows. The other lists stay, so Force is
    // the one kind reported as missing.
    auto& lists = config["fields"]["Prices"];
    lists.erase(std::remove_if(lists.begin(), lists.end(), [](const nlohmann::json& l) { return l["Key"] == 0; }),
                lists.end());
  });
  const Outcome r = RunGale("sim", "--assets " + assets.string() + " --autopilot --frames 600");
  ExpectOneLineRefusal(r, "config/UpgradeSystemConfig.asset.json: $.fields.Prices: expected a price list for each of "
                          "Force, Capacity and Income, found none for Force");
  EXPECT_EQ(r.err.find("internal error"), std::string::npos) << r.err;
}

}  // namespace
