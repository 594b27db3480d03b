// The capture loop end to end through the real gale executable: the test level driven by
// the autopilot for two minutes of game time, then its report and the save it left.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = GALE_SOURCE_DIR;
const fs::path kScene = kSource / "assets/scenes/tests/CaptureLoop.scene.json";

nlohmann::json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

std::string RunGale(const std::string& args, int* exitCode) {
  const std::string cmd = std::string(GALE_EXE) + " " + args;
  std::string out;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  *exitCode = WEXITSTATUS(::pclose(pipe));
  return out;
}

// Every entry of the scene whose prefab is `prefab`, at any depth.
void Collect(const nlohmann::json& entries, const std::string& prefab, std::vector<nlohmann::json>& out) {
  for (const auto& e : entries) {
    if (e.value("prefab", "") == prefab) out.push_back(e);
    if (e.contains("children")) Collect(e["children"], prefab, out);
  }
}

// What the scene's gold pieces pay under the Income multiplier of level 0, each rounded
// half to even as the game does.
int ExpectedGold(const nlohmann::json& scene) {
  const nlohmann::json stats = ReadJson(kSource / "assets/config/capture/HurricaneStats.asset.json");
  const float multiplier = stats["fields"]["IncomeMultiplier"][0].get<float>();
  int total = 0;
  for (const auto& object : scene["objects"])
    for (const auto& c : object.value("components", nlohmann::json::array()))
      if (c["type"] == "GoldPileFiller")
        for (const auto& profit : c["fields"]["_profits"])
          total += static_cast<int>(std::nearbyint(multiplier * static_cast<float>(profit.get<int>())));
  return total;
}

// The save record keeps its resources as parallel lists of keys and values.
int SavedResource(const nlohmann::json& save, const std::string& key) {
  const auto& keys = save["resources"]["_keys"];
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return save["resources"]["_values"][i].get<int>();
  return -1;
}

class CaptureLoopTest : public ::testing::Test {
 protected:
  CaptureLoopTest() : dir_(fs::temp_directory_path() / ("gale-capture-e2e-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~CaptureLoopTest() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(CaptureLoopTest, TheAutopilotClearsTheLevelWithinTheTornadosLimits) {
  const fs::path data = dir_ / "D";
  const fs::path reportFile = dir_ / "r.json";
  int code = -1;
  RunGale("sim --scene " + kScene.string() + " --autopilot --frames 7200 --data-dir " + data.string() + " --report " +
          reportFile.string() + " 2>&1",
      &code);
  ASSERT_EQ(code, 0);
  const nlohmann::json r = ReadJson(reportFile);
  const nlohmann::json scene = ReadJson(kScene);
  std::vector<nlohmann::json> trash, gold;
  Collect(scene["objects"], "prefabs/capture/Trash.prefab.json", trash);
  Collect(scene["objects"], "prefabs/capture/Gold.prefab.json", gold);
  ASSERT_EQ(r["log"]["error"], 0) << r["errors"].dump();

  const nlohmann::json& t = r["tornado"];
  // Trash and gold: every piece taken and vanished.
  EXPECT_EQ(t["taken_total"]["Trash"], trash.size() + gold.size());
  EXPECT_EQ(t["captured"]["Trash"], 0);
  EXPECT_EQ(r["zones"]["TrashZone"]["pickables"], 0);
  // Blocks: up to the capacity, never beyond.
  EXPECT_EQ(t["captured"]["Block"], t["capacity_max"]);
  EXPECT_EQ(t["capacity_used"], t["capacity_max"]);
  EXPECT_LE(t["max_capacity_used"].get<int>(), t["capacity_max"].get<int>());
  EXPECT_EQ(t["taken_total"]["Block"], t["capacity_max"]);
  // The zone that needs power 2 is untouched at Force level 0.
  EXPECT_EQ(r["zones"]["StrongZone"]["pickables"], 4);
  EXPECT_EQ(r["zones"]["StrongZone"]["required_power"], 2);
  // The gold pile is emptied, and the save holds exactly the payouts.
  EXPECT_EQ(r["zones"]["GoldPile"]["pickables"], 0);
  const std::string shown = RunGale("save show --data-dir " + data.string(), &code);
  ASSERT_EQ(code, 0) << shown;
  const nlohmann::json save = nlohmann::json::parse(shown);
  EXPECT_EQ(SavedResource(save, "Gold"), ExpectedGold(scene)) << shown;
  EXPECT_EQ(r["resources"]["Gold"], ExpectedGold(scene));
}

}  // namespace
