// Fish end to end through the real gale executable: every level's sea is stocked from its
// fish zones, a strong tornado parked among fish scares them and takes some, caught fish
// are replaced after their zone's spawn time, a tornado too weak for a kind scares none of
// it, and the fish of a level that is left go with it (the next level starts with its own).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "E2eSupport.h"

namespace {

const e2e::fs::path kSource = GALE_SOURCE_DIR;

nlohmann::json ReadJson(const e2e::fs::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

// How many fish each kind's zones keep alive in a level scene.
nlohmann::json WantedByKind(const nlohmann::json& scene) {
  nlohmann::json wanted = nlohmann::json::object();
  for (const auto& o : scene["objects"]) {
    const std::string prefab = o.value("prefab", "");
    if (prefab.rfind("prefabs/fish/", 0) != 0) continue;
    const nlohmann::json zonePrefab = ReadJson(kSource / "assets" / prefab);
    for (const auto& c : zonePrefab["components"]) {
      if (c["type"] != "FishZone") continue;
      const nlohmann::json pool = ReadJson(kSource / "assets" / c["fields"]["fishPOD"]["asset"].get<std::string>());
      const nlohmann::json fish =
          ReadJson(kSource / "assets" / pool["fields"]["template"]["prefab"].get<std::string>());
      const std::string kind = fish["name"];
      wanted[kind] = wanted.value(kind, 0) + c["fields"]["wantedFishes"].get<int>();
    }
  }
  return wanted;
}

class FishTest : public e2e::ScratchTest {
 protected:
  FishTest() : ScratchTest("gale-e2e-fish-") {}

  // The first level with the tornado parked at the named zone's centre.
  std::string LevelWithTornadoAt(const std::string& zoneName) {
    nlohmann::json scene = ReadJson(kSource / "assets/scenes/Level1.scene.json");
    nlohmann::json at;
    for (const auto& o : scene["objects"])
      if (o.value("name", "") == zoneName) at = o["position"];
    EXPECT_FALSE(at.is_null()) << zoneName;
    for (auto& o : scene["objects"])
      if (o.value("name", "") == "Tornado") o["position"] = {at[0], 0, at[2]};
    std::string file = zoneName;
    std::replace(file.begin(), file.end(), ' ', '_');  // one word on the command line
    const e2e::fs::path path = dir_ / (file + ".scene.json");
    std::ofstream(path) << scene.dump(1);
    return path.string();
  }
  // Buys one Force level on the start scene, which the save keeps for later runs.
  void BuyForce() {
    const nlohmann::json r = Sim("--frames 5 --action add-gold:1000@1 --action buy:Force@2");
    ASSERT_TRUE(r["actions"][1]["done"].get<bool>()) << r["actions"].dump();
  }
};

TEST_F(FishTest, EveryLevelsSeaIsStockedByKind) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    const std::string scene = "scenes/Level" + std::to_string(level) + ".scene.json";
    const nlohmann::json wanted = WantedByKind(ReadJson(kSource / "assets" / scene));
    ASSERT_EQ(wanted.size(), 3u) << "three kinds of fish";
    const nlohmann::json r = Sim("--scene " + (kSource / "assets" / scene).string() + " --frames 120");
    EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
    const nlohmann::json& fish = r["fish"];
    int total = 0;
    for (const auto& [kind, count] : wanted.items()) {
      EXPECT_EQ(fish["by_kind"][kind]["alive"], count) << kind;
      EXPECT_EQ(fish["by_kind"][kind]["caught"], 0) << kind;
      total += count.get<int>();
    }
    EXPECT_EQ(fish["alive"], total);
    EXPECT_EQ(fish["caught"], 0);
    EXPECT_EQ(fish["scared_now"], 0) << "the tornado starts on the island";
    EXPECT_FALSE(r["zones"].contains("Sardine")) << "fish are no zones of the zones report";
  }
}

TEST_F(FishTest, ATornadoAmongFishScaresThemTakesSomeAndTheZoneReplacesThem) {
  const std::string scene = LevelWithTornadoAt("Sardine Shoal");
  const nlohmann::json soon = Sim("--scene " + scene + " --frames 20 --seed 3");
  EXPECT_EQ(soon["log"]["error"], 0) << soon["errors"].dump();
  EXPECT_GT(soon["fish"]["scared_now"].get<int>(), 0) << soon["fish"].dump();

  const nlohmann::json later = Sim("--scene " + scene + " --frames 300 --seed 3");
  const nlohmann::json& sardines = later["fish"]["by_kind"]["Sardine"];
  EXPECT_GT(sardines["caught"].get<int>(), 0) << later["fish"].dump();
  EXPECT_EQ(later["tornado"]["taken_total"]["Fish"], later["fish"]["caught"]);
  EXPECT_EQ(later["tornado"]["captured"]["Fish"], later["fish"]["caught"]) << "they orbit the tornado";
  EXPECT_EQ(sardines["alive"].get<int>() + sardines["caught"].get<int>(), 6) << "not replaced before spawnTime";

  // The shoal spawns one fish every 8 s while it is short.
  const nlohmann::json replaced = Sim("--scene " + scene + " --frames 1300 --seed 3");
  const nlohmann::json& after = replaced["fish"]["by_kind"]["Sardine"];
  EXPECT_GT(after["alive"].get<int>() + after["caught"].get<int>(), 6) << replaced["fish"].dump();
  EXPECT_EQ(replaced["log"]["error"], 0) << replaced["errors"].dump();
}

TEST_F(FishTest, AKindThatNeedsMoreForceIgnoresAWeakTornadoAndFleesAStrongOne) {
  const std::string scene = LevelWithTornadoAt("Tuna Deep");
  const nlohmann::json weak = Sim("--scene " + scene + " --frames 20 --seed 5");
  EXPECT_EQ(weak["fish"]["scared_now"], 0) << weak["fish"].dump();
  EXPECT_EQ(weak["upgrades"]["Force"], 0);
  const nlohmann::json weakLater = Sim("--scene " + scene + " --frames 300 --seed 5");
  EXPECT_EQ(weakLater["fish"]["by_kind"]["Tuna"]["caught"], 0) << "the tornado cannot drain them";

  BuyForce();
  const nlohmann::json strong = Sim("--scene " + scene + " --frames 20 --seed 5");
  EXPECT_EQ(strong["upgrades"]["Force"], 1);
  EXPECT_GT(strong["fish"]["scared_now"].get<int>(), 0) << strong["fish"].dump();
  EXPECT_EQ(strong["log"]["error"], 0) << strong["errors"].dump();
}

TEST_F(FishTest, TheNextLevelStartsWithItsOwnFishAndNothingOfTheOld) {
  const nlohmann::json wanted = WantedByKind(ReadJson(kSource / "assets/scenes/Level2.scene.json"));
  const nlohmann::json r = Sim("--frames 400 --action next-level@200");
  ASSERT_TRUE(r["actions"][0]["done"].get<bool>()) << r["actions"].dump();
  EXPECT_EQ(r["level"]["scene"], "scenes/Level2.scene.json");
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
  int total = 0;
  for (const auto& [kind, count] : wanted.items()) {
    EXPECT_EQ(r["fish"]["by_kind"][kind]["alive"], count) << kind;
    total += count.get<int>();
  }
  EXPECT_EQ(r["fish"]["alive"], total) << "the first level's fish went back to its pool with it";
}

}  // namespace
