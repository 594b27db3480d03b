/*
 * Checks how upgrade levels are turned into the tornado's statistics. Tests buy upgrades through
 * System() or load a saved level, then read the result through Stats(), which looks the level up
 * in the list of the config and takes the last entry when the list is too short. Which upgrade
 * drives a list is set by keys in the config, and capacity and catch radius share one key. The
 * later tests load config files instead, checking the authored one against the price lists and
 * expecting an exception or a logged warning for malformed ones.
 */
#include "game/tornado/HurricaneStats.h"

#include "tests/game/tornado/TornadoFixture.h"

namespace {

using tornado_test::TornadoTest;
using tornado_test::UpgradeKeys;

class HurricaneStatsTest : public TornadoTest {};

TEST_F(HurricaneStatsTest, AtLevelZeroEveryStatisticIsTheFirstEntry) {
  EXPECT_FLOAT_EQ(Stats().GetBlocksPerSecond(), 1.0f);
  EXPECT_EQ(Stats().GetCapacity(), 10);
  EXPECT_FLOAT_EQ(Stats().GetCatchRadius(), 2.0f);
  EXPECT_FLOAT_EQ(Stats().GetIncomeMulti(), 1.0f);
  EXPECT_EQ(Stats().GetPickableHeightLimit(), glm::vec2(0.5f, 4.0f));
  EXPECT_EQ(Stats().GetPickableRadialDistLimit(), glm::vec2(0.25f, 1.5f));
}

TEST_F(HurricaneStatsTest, EachPurchaseMovesOnlyTheStatisticsOfItsKeyAndShowsAtTheNextQuery) {
  // The rows run in order on the same system, so each holds the totals after all purchases so far.
  // The second Capacity purchase reaches level 2, which reads the third entries, 30 and 4.0, while
  // the drain stays at the 1.5 bought in the first row.
  const struct {
    UpgradeKeys bought;
    float drain;
    int capacity;
    float radius;
    float income;
  } steps[] = {{UpgradeKeys::Force, 1.5f, 10, 2.0f, 1.0f},
               {UpgradeKeys::Capacity, 1.5f, 20, 3.0f, 1.0f},
               {UpgradeKeys::Capacity, 1.5f, 30, 4.0f, 1.0f},
               {UpgradeKeys::Income, 1.5f, 30, 4.0f, 1.25f}};
  for (const auto& s : steps) {
    ASSERT_TRUE(System().TryUpgrade(s.bought));
    EXPECT_FLOAT_EQ(Stats().GetBlocksPerSecond(), s.drain);
    EXPECT_EQ(Stats().GetCapacity(), s.capacity);
    EXPECT_FLOAT_EQ(Stats().GetCatchRadius(), s.radius);
    EXPECT_FLOAT_EQ(Stats().GetIncomeMulti(), s.income);
  }
  EXPECT_EQ(Stats().GetUpgradeLevel(UpgradeKeys::Capacity), 2);
}

TEST_F(HurricaneStatsTest, TheConfigsKeysChooseWhichUpgradeDrivesAStatistic) {
  // With ForceKey pointing at Income, one Income purchase moves the drain from 1.0 to 1.5. The
  // Force purchase after it must change nothing, as no longer does the drain follow that key.
  stats.ForceKey = UpgradeKeys::Income;
  ASSERT_TRUE(System().TryUpgrade(UpgradeKeys::Income));
  EXPECT_FLOAT_EQ(Stats().GetBlocksPerSecond(), 1.5f);
  ASSERT_TRUE(System().TryUpgrade(UpgradeKeys::Force));
  EXPECT_FLOAT_EQ(Stats().GetBlocksPerSecond(), 1.5f);
}

TEST_F(HurricaneStatsTest, ALevelPastTheListReadsTheLastEntryAndSaysWhatToAddOnce) {
  // Level 4 would need a fifth entry, but the lists end at the third, so 30 and 4.0 are read.
  SavePreviousRun(0, {{"Capacity", 4}});
  EXPECT_EQ(Stats().GetCapacity(), 30);
  // The repeated read must not log again. The catch radius is a list of its own and adds the
  // second line, which makes two errors for three reads.
  EXPECT_EQ(Stats().GetCapacity(), 30);
  EXPECT_FLOAT_EQ(Stats().GetCatchRadius(), 4.0f);
  const auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u) << "one line per list";
  EXPECT_NE(errors[0].find("Capacity has 3 entries but Capacity is at level 4"), std::string::npos) << errors[0];
}

TEST_F(HurricaneStatsTest, TheAuthoredConfigHasAnEntryForEveryReachableLevel) {
  auto& assets = Engine().Service<engine::AssetDatabase>();
  // The default root makes the loads below read the project's own config files.
  assets.SetRoot(engine::AssetDatabase::DefaultRoot());
  const auto& authored = assets.Load<HurricaneStatsConfig>("config/HurricaneStatsConfig.asset.json");
  const auto& prices = assets.Load<Tarvell::Upgrade::UpgradeSystemConfig>("config/UpgradeSystemConfig.asset.json");
  // Every price buys one level, so the number of prices is the highest level. Three prices allow
  // levels 0 to 3 and need four entries, hence the + 1 in the comparisons. A key without a price
  // list fails the test but lets it run on with 0.
  auto maxLevel = [&](UpgradeKeys key) -> std::size_t {
    for (const auto& list : prices.Prices)
      if (list.Key == key) return list.Prices.size();
    ADD_FAILURE() << "no price list for " << Tarvell::Upgrade::UpgradeKeyName(key);
    return 0;
  };
  EXPECT_EQ(authored.BlocksPerSecond.size(), maxLevel(authored.ForceKey) + 1);
  EXPECT_EQ(authored.Capacity.size(), maxLevel(authored.CapacityKey) + 1);
  EXPECT_EQ(authored.CatchRadius.size(), maxLevel(authored.CapacityKey) + 1);
  EXPECT_EQ(authored.IncomeMultiplier.size(), maxLevel(authored.IncomeKey) + 1);
  for (std::size_t i = 1; i < authored.Capacity.size(); ++i) {
    EXPECT_GT(authored.Capacity[i], authored.Capacity[i - 1]) << "a purchase never makes the tornado worse";
    EXPECT_GT(authored.CatchRadius[i], authored.CatchRadius[i - 1]);
    EXPECT_GT(authored.BlocksPerSecond[i], authored.BlocksPerSecond[i - 1]);
    EXPECT_GT(authored.IncomeMultiplier[i], authored.IncomeMultiplier[i - 1]);
  }
  // x is the lower and y the upper end of each band, so x must be smaller or nothing could lie
  // within it.
  EXPECT_LT(authored.PickableHeight.x, authored.PickableHeight.y);
  EXPECT_LT(authored.PickableRadialDist.x, authored.PickableRadialDist.y);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(HurricaneStatsTest, AnEmptyListIsRefusedAtLoadAndListsOfUnequalLengthAreWarnedOnce) {
  auto& assets = Engine().Service<engine::AssetDatabase>();
  // One list at a time is emptied while the other three keep an entry, so the error has to name
  // exactly the list at fault.
  for (const char* list : {"BlocksPerSecond", "Capacity", "CatchRadius", "IncomeMultiplier"}) {
    SCOPED_TRACE(list);
    // Each inner pair starts with a string, so the JSON library builds an object from them, with a
    // one-element array under each name.
    nlohmann::json fields = {{"BlocksPerSecond", {1}}, {"Capacity", {1}}, {"CatchRadius", {1}}, {"IncomeMultiplier", {1}}};
    fields[list] = nlohmann::json::array();
    const std::string path = std::string("config/Empty") + list + ".asset.json";
    Write(path, nlohmann::json{{"type", "HurricaneStatsConfig"}, {"fields", fields}}.dump());
    try {
      assets.Load<HurricaneStatsConfig>(path);
      // Reached only if the load did not throw, which would otherwise pass unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const engine::LoadException& e) {
      EXPECT_EQ(std::string(e.what()), path + ": $.fields." + list +
                                           ": expected one entry per upgrade level, starting with level 0, found an "
                                           "empty list");
    }
  }
  Write("config/Uneven.asset.json", R"({"type": "HurricaneStatsConfig", "fields": {
      "BlocksPerSecond": [1], "Capacity": [1], "CatchRadius": [1, 2], "IncomeMultiplier": [1]}})");
  assets.Load<HurricaneStatsConfig>("config/Uneven.asset.json");
  // The second load of the same path must not warn again; the expected vector holds a single line.
  // CatchRadius is measured against Capacity because both follow the Capacity key: 2 entries
  // against 1.
  assets.Load<HurricaneStatsConfig>("config/Uneven.asset.json");
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"config/Uneven.asset.json: $.fields.CatchRadius: expected as many entries as "
                                     "Capacity (1), since both follow Capacity, found an array [1.0,2.0] on 'Uneven'; "
                                     "the last entry of the shorter list stands in for the levels it misses"});
}

}  // namespace
