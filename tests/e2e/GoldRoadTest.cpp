// The gold road end to end through the real gale executable: a fish caught by the
// autopilot is thrown on the beach, the villagers carry its parts home and bring coins to
// the gold pile, and the tornado sweeps the pile; then a long run of a real level, where
// every villager with a job reaches where it goes.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/E2eSupport.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = GALE_SOURCE_DIR;

nlohmann::json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

// What the test scene's one kind of fish is worth and how many parts it falls into.
struct FishKind {
  int reward = 0;
  int parts = 0;
};

FishKind TheFish() {
  const nlohmann::json kinds = ReadJson(kSource / "assets/config/villagers/GoldRoadFishes.asset.json");
  const nlohmann::json& kind = kinds["fields"]["FishStats"][0];
  const std::string statsPath = kind["pickableStats"]["asset"];
  const nlohmann::json stats = ReadJson(kSource / "assets" / statsPath);
  return {kind["goldReward"].get<int>(), stats["fields"]["Capacity"].get<int>()};
}

class GoldRoadTest : public e2e::ScratchTest {
 protected:
  GoldRoadTest() : ScratchTest("gale-goldroad-") {}
};

TEST_F(GoldRoadTest, AFishBecomesCoinsOnThePileCoinForCoinAndThePlayersGold) {
  const FishKind fish = TheFish();
  ASSERT_GT(fish.parts, 1);
  const nlohmann::json r =
      Sim("--frames 4800 --autopilot --scene " + (kSource / "assets/scenes/tests/GoldRoad.scene.json").string());
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
  EXPECT_EQ(r["log"]["warning"], 0);
  const nlohmann::json& v = r["villagers"];
  // One coin per part, worth the part's share: together exactly the fish's reward.
  EXPECT_EQ(v["coins_delivered"], fish.parts) << v.dump();
  EXPECT_EQ(v["gold_delivered"], fish.reward) << v.dump();
  EXPECT_EQ(r["beach"], (nlohmann::json{{"lying", 0}, {"in_flight", 0}, {"parts_left", 0}}));
  // Swept by the tornado at an Income multiplier of 1: the coins pay what they are worth.
  EXPECT_EQ(r["resources"]["Gold"], fish.reward) << r.dump();
  EXPECT_EQ(v["idle"].get<int>() + v["to_fish"].get<int>() + v["to_home"].get<int>() + v["to_pile"].get<int>(), 4);
  EXPECT_EQ(v["idle"], 4) << "all back at rest";
}

TEST_F(GoldRoadTest, LevelsReportTheirVillagersAndBeachAndNobodyGetsStuck) {
  for (const char* level : {"Level1", "Level2", "Level3", "Level4", "Level5"}) {
    SCOPED_TRACE(level);
    const nlohmann::json r = Sim("--frames 1800 --autopilot --scene " +
                                 (kSource / "assets/scenes" / (std::string(level) + ".scene.json")).string());
    EXPECT_EQ(r["log"]["warning"], 0) << r["errors"].dump();
    ASSERT_TRUE(r.contains("villagers"));
    const nlohmann::json& v = r["villagers"];
    const int total = v["idle"].get<int>() + v["to_fish"].get<int>() + v["to_home"].get<int>() + v["to_pile"].get<int>();
    EXPECT_GE(total, 3);
    EXPECT_LE(total, 6);
    EXPECT_TRUE(r["beach"].contains("parts_left"));
  }
}

}  // namespace
