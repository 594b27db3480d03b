/*
 * Tests upgrades whose prices come from the fixture's config and whose levels are persistent
 * values in the resources manager. A level is the index of the next price in its list, and a price
 * of -1 means that there is nothing further to buy. TryUpgrade raises the level and notifies
 * onStatsChanged but takes no gold, so charging is up to the caller, a part that Buy plays here.
 */
#include "game/economy/UpgradeSystem.h"

#include <gmock/gmock.h>

#include "util/Exceptions.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

using economy_test::EconomyTest;
using Tarvell::Upgrade::UpgradeKeys;
using Tarvell::Upgrade::UpgradeSystem;
using testing::ElementsAre;

class UpgradeSystemTest : public EconomyTest {
 protected:
  UpgradeSystemTest() {
    raised = [this](UpgradeKeys k) { heard.push_back(k); };
  }
  // Each call makes a new system and refills the shared config, while gold and levels carry over
  // in the one manager. A test that calls this twice has to reset them itself.
  UpgradeSystem& Standard() {
    UpgradeSystem& s = Upgrades({{UpgradeKeys::Force, {10, 20}}, {UpgradeKeys::Capacity, {}}, {UpgradeKeys::Income, {5}}});
    s.onStatsChanged.Subscribe(raised);
    return s;
  }
  // What the upgrade button does on a click: check, charge, raise.
  bool Buy(UpgradeSystem& s, UpgradeKeys key) {
    const int price = s.GetUpgradePrice(key);
    // The check for -1 must stay: a balance of zero or more is never below -1, so the
    // affordability test alone would pass, and subtracting -1 would add one gold.
    if (price == -1 || Resources().DefaultValue() < price) return false;
    Resources().SetDefaultValue(Resources().DefaultValue() - price);
    return s.TryUpgrade(key);
  }

  std::function<void(UpgradeKeys)> raised;
  std::vector<UpgradeKeys> heard;
};

TEST_F(UpgradeSystemTest, PricesFollowTheLevelUntilTheListEnds) {
  UpgradeSystem& s = Standard();
  // Levels 0 and 1 cost 10 and 20, and level 2 is past the end of the list. The last step repeats
  // the refusal to show that a failed raise leaves the level alone.
  const struct {
    int price;
    bool raisedTo;
  } steps[] = {{10, true}, {20, true}, {-1, false}, {-1, false}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(s.GetUpgradePrice(UpgradeKeys::Force), steps[i].price) << "at level " << i;
    EXPECT_EQ(s.TryUpgrade(UpgradeKeys::Force), steps[i].raisedTo) << "at level " << i;
  }
  EXPECT_EQ(s.GetUpgradeLvl(UpgradeKeys::Force), 2);
  EXPECT_THAT(heard, ElementsAre(UpgradeKeys::Force, UpgradeKeys::Force)) << "nothing raised at the maximum";
}

TEST_F(UpgradeSystemTest, AnEmptyPriceListCannotBeUpgraded) {
  UpgradeSystem& s = Standard();
  EXPECT_EQ(s.GetUpgradePrice(UpgradeKeys::Capacity), -1);
  EXPECT_FALSE(s.TryUpgrade(UpgradeKeys::Capacity));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(savesWritten, 0);
}

TEST_F(UpgradeSystemTest, APurchaseChargesGoldOnlyWhenAffordableAndTryUpgradeAloneIsFree) {
  // With 25 gold, setting the balance, charging 10 and storing the level make three saves. A
  // balance equal to the price is enough, while with 9 only the first of those writes happens.
  const struct {
    int gold;
    bool bought;
    int goldAfter;
    int levelAfter;
    int savesAfter;
  } cases[] = {{25, true, 15, 1, 3}, {10, true, 0, 1, 3}, {9, false, 9, 0, 1}};
  for (const auto& c : cases) {
    UpgradeSystem& s = Standard();
    // The level outlives the system made for the last case, and without this reset the next one
    // would start at level 1 and be asked for 20. The save counter restarts afterwards so that
    // this write is left out.
    Resources().SetValuePers("Force", 0);
    savesWritten = 0;
    Resources().SetDefaultValue(c.gold);
    EXPECT_EQ(Buy(s, UpgradeKeys::Force), c.bought) << c.gold << " gold";
    EXPECT_EQ(Resources().DefaultValue(), c.goldAfter) << c.gold << " gold";
    EXPECT_EQ(s.GetUpgradeLvl(UpgradeKeys::Force), c.levelAfter) << c.gold << " gold";
    EXPECT_EQ(savesWritten, c.savesAfter) << "one write for the gold, one for the level";
  }
  UpgradeSystem& s = Standard();
  Resources().SetDefaultValue(0);
  EXPECT_TRUE(s.TryUpgrade(UpgradeKeys::Income));
  EXPECT_EQ(Resources().DefaultValue(), 0);
}

TEST_F(UpgradeSystemTest, LevelsAreStoredUnderTheUpgradesNameBesideTheGold) {
  UpgradeSystem& s = Standard();
  Resources().SetDefaultValue(100);
  ASSERT_TRUE(Buy(s, UpgradeKeys::Income));
  const auto file = SaveFile();
  EXPECT_EQ(file["resources"]["_keys"], (nlohmann::ordered_json{"Gold", "Income"}));
  // 95 is the 100 gold less the price of 5, and 1 is the new level at the same index as its key.
  EXPECT_EQ(file["resources"]["_values"], (nlohmann::ordered_json{95, 1}));

  // The next run starts at the stored level.
  GameSaver::Unload();
  EXPECT_EQ(GameSaver::Save().resources.at("Income"), 1);
}

TEST_F(UpgradeSystemTest, AStoredLevelBeyondTheListCountsAsTheMaximum) {
  SavePreviousRun(0, {{"Force", 7}, {"Income", -3}});
  UpgradeSystem& s = Standard();
  // The stored 7 is returned as it is, although the list has only two prices, so callers must not
  // use a level as an index without a check.
  EXPECT_EQ(s.GetUpgradeLvl(UpgradeKeys::Force), 7);
  EXPECT_EQ(s.GetUpgradePrice(UpgradeKeys::Force), -1);
  EXPECT_FALSE(s.TryUpgrade(UpgradeKeys::Force));
  EXPECT_EQ(s.GetUpgradePrice(UpgradeKeys::Income), 5) << "a negative level counts as level 0";
}

TEST_F(UpgradeSystemTest, AKeyWithoutPriceListFailsOnPriceAndUpgradeButItsLevelReads) {
  UpgradeSystem& s = Upgrades({{UpgradeKeys::Force, {10}}});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no price list for Capacity"));
  // An absent list throws where an empty one gives -1, which keeps a gap in the config apart from
  // an upgrade with nothing to sell. The level needs no list, so it still reads 0.
  for (UpgradeKeys key : {UpgradeKeys::Capacity, UpgradeKeys::Invalid}) {
    EXPECT_THROW(s.GetUpgradePrice(key), KeyNotFoundException);
    EXPECT_THROW(s.TryUpgrade(key), KeyNotFoundException);
    EXPECT_EQ(s.GetUpgradeLvl(key), 0);
  }
}

TEST_F(UpgradeSystemTest, WithoutItsConfigItIsReportedOnceAndNothingCanBeUpgraded) {
  // Built by hand because Upgrades() would set _config.
  engine::GameObject& go = engine::GameObject::Create("Upgrades");
  go.SetActive(false);
  auto& s = go.AddComponent<UpgradeSystem>();
  s.resourcesManager = &Resources();
  go.SetActive(true);
  // Comparing the complete list of errors makes a second report fail the test as well.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{
                "UpgradeSystem on 'Upgrades' has no _config: set it to config/UpgradeSystemConfig.asset.json"});
  Resources().SetDefaultValue(1000);
  for (UpgradeKeys key : {UpgradeKeys::Force, UpgradeKeys::Capacity, UpgradeKeys::Income}) {
    EXPECT_EQ(s.GetUpgradePrice(key), -1) << "the autopilot and the buttons read it as the maximum";
    EXPECT_FALSE(Buy(s, key));
  }
  EXPECT_EQ(Resources().DefaultValue(), 1000);
  EXPECT_THROW(s.GetUpgradePrice(UpgradeKeys::Invalid), KeyNotFoundException) << "asking for no upgrade is a misuse";
}

TEST_F(UpgradeSystemTest, ASecondPriceListForOneKeyIsReportedAndTheFirstKept) {
  UpgradeSystem& s = Upgrades({{UpgradeKeys::Force, {10}}, {UpgradeKeys::Force, {99, 99}}});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a second price list for Force"));
  EXPECT_EQ(s.GetUpgradePrice(UpgradeKeys::Force), 10);
}

TEST_F(UpgradeSystemTest, PricesAreSharedWithTheConfig) {
  UpgradeSystem& s = Standard();
  // Changed after the system woke, yet the new price shows, so the system reads the config's lists
  // in place. The config has to outlive it.
  config.Prices[0].Prices[0] = 12;
  EXPECT_EQ(s.GetUpgradePrice(UpgradeKeys::Force), 12);
}

// The name is also the key that levels are saved under, so renaming a member would cut off the
// levels already stored.
TEST(UpgradeKeysTest, TheResourceKeyIsTheMembersName) {
  using Tarvell::Upgrade::UpgradeKeyName;
  EXPECT_EQ(UpgradeKeyName(UpgradeKeys::Force), "Force");
  EXPECT_EQ(UpgradeKeyName(UpgradeKeys::Capacity), "Capacity");
  EXPECT_EQ(UpgradeKeyName(UpgradeKeys::Income), "Income");
  EXPECT_EQ(UpgradeKeyName(UpgradeKeys::Invalid), "Invalid");
  EXPECT_EQ(static_cast<int>(UpgradeKeys::Invalid), -1);
  EXPECT_EQ(static_cast<int>(UpgradeKeys::Income), 2);
}

}  // namespace
