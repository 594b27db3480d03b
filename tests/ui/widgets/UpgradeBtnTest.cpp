// The upgrade button: level and price labels, the unaffordable colour, "MAX", and one
// level per tap however often its panel was shown.
#include "ui/widgets/UpgradeBtn.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/GoldLedger.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

using economy_test::UpgradeKeys;

// Buttons are driven here against one upgrade system and one resource store, and their labels,
// colours and clickability are read back. Each test sets the gold first and then calls Panel,
// which creates the system and the parent object that MakeButton wires into the buttons. After
// that a tap goes through the button's onClick, and the tests compare level, gold, ledger or save
// file. The two colours differ in red, green and blue, so one can't be mistaken for the other.
const engine::Color kBasic{0.2f, 0.3f, 0.4f, 1.0f};
const engine::Color kShort{0.9f, 0.1f, 0.1f, 1.0f};

class UpgradeBtnTest : public economy_test::EconomyTest {
 protected:
  // A panel holding one button per key, awake and showing.
  void Panel(std::vector<std::pair<UpgradeKeys, std::vector<int>>> prices) {
    // The keys are copied out first because prices is moved into Upgrades and can't be read
    // afterwards.
    std::vector<UpgradeKeys> keys;
    for (const auto& [key, list] : prices) keys.push_back(key);
    system = &Upgrades(std::move(prices));
    panel = &engine::GameObject::Create("Upgrades");
    // The panel stays inactive while the buttons are built, so they wake only at SetActive(true),
    // when their fields are filled in.
    panel->SetActive(false);
    for (UpgradeKeys key : keys) buttons.push_back(&MakeButton(key));
    panel->SetActive(true);
  }
  UpgradeBtn& MakeButton(UpgradeKeys key) {
    engine::GameObject& go = engine::GameObject::Create("UpgradeButton");
    // Parenting comes before AddComponent: under the inactive panel the new UpgradeBtn stays
    // asleep until it is wired.
    go.GetTransform().SetParent(&panel->GetTransform(), false);
    go.AddComponent<engine::ui::Button>();
    auto& level = engine::GameObject::Create("Level").AddComponent<engine::ui::Text>();
    auto& price = engine::GameObject::Create("Price").AddComponent<engine::ui::Text>();
    price.color = kBasic;
    auto& b = go.AddComponent<UpgradeBtn>();
    b._upgradeSystem = system;
    b.resourcesManager = &Resources();
    b._upgradeKey = key;
    b._levelText = &level;
    b._priceText = &price;
    b._colorUnaffordable = kShort;
    return b;
  }
  static std::string LevelOf(const UpgradeBtn& b) { return b._levelText->GetText(); }
  static std::string PriceOf(const UpgradeBtn& b) { return b._priceText->GetText(); }
  // Fires the click event itself without looking at interactable, so a tap can also be tried at
  // MAX or without enough gold.
  static void Tap(const UpgradeBtn& b) { b.Button()->onClick.Invoke(); }

  Tarvell::Upgrade::UpgradeSystem* system = nullptr;
  engine::GameObject* panel = nullptr;
  std::vector<UpgradeBtn*> buttons;
};

TEST_F(UpgradeBtnTest, BuyingUpLevelByLevelShowsEachLevelWithTheNextPriceThenMax) {
  Resources().SetDefaultValue(1000);
  Panel({{UpgradeKeys::Force, {10, 20, 30}}});
  UpgradeBtn& b = *buttons[0];
  // Each row is the state before its tap. The gold runs 1000 - 10 = 990, - 20 = 970, - 30 = 940,
  // so the fourth row has no price left and its tap must buy nothing.
  const struct {
    const char* level;
    const char* price;
    int goldBefore;
  } steps[] = {{"1", "10", 1000}, {"2", "20", 990}, {"3", "30", 970}, {"4", "MAX", 940}};
  for (const auto& s : steps) {
    EXPECT_EQ(LevelOf(b), s.level);
    EXPECT_EQ(PriceOf(b), s.price) << "level " << s.level;
    EXPECT_EQ(Resources().DefaultValue(), s.goldBefore) << "level " << s.level;
    Tap(b);
  }
  EXPECT_EQ(Resources().DefaultValue(), 940) << "a tap at MAX changes nothing";
  // The stored level counts purchases from 0, while the label shows one more: 3 here, "4" on the
  // button.
  EXPECT_EQ(system->GetUpgradeLvl(UpgradeKeys::Force), 3);
  EXPECT_FALSE(b.Button()->interactable);
  EXPECT_FALSE(b.IsAffordable());
  EXPECT_EQ(b._priceText->color, kBasic) << "MAX in the basic colour";
}

TEST_F(UpgradeBtnTest, APurchaseIsOneWriteThatHoldsBothTheChargeAndTheLevel) {
  Resources().SetDefaultValue(100);
  Panel({{UpgradeKeys::Force, {10, 20}}, {UpgradeKeys::Capacity, {15}}});
  // Gold and levels are those expected after the tap: 100 - 10 = 90, - 15 = 75, - 20 = 55.
  // Switching between two buttons shows that one purchase keeps the other's level on disk.
  const struct {
    UpgradeBtn* button;
    int gold;
    int force, capacity;
  } taps[] = {{buttons[0], 90, 1, 0}, {buttons[1], 75, 1, 1}, {buttons[0], 55, 2, 1}};
  for (const auto& t : taps) {
    const int before = savesWritten;
    Tap(*t.button);
    EXPECT_EQ(savesWritten, before + 1);
    const nlohmann::ordered_json file = SaveFile()["resources"];
    std::map<std::string, int> onDisk;
    // The save keeps resources as parallel arrays, so key i belongs to value i. Reading a missing
    // key from the map gives 0, which also suits Capacity before its first purchase.
    for (std::size_t i = 0; i < file["_keys"].size(); ++i)
      onDisk[file["_keys"][i].get<std::string>()] = file["_values"][i].get<int>();
    EXPECT_EQ(onDisk["Gold"], t.gold);
    EXPECT_EQ(onDisk["Force"], t.force);
    EXPECT_EQ(onDisk["Capacity"], t.capacity);
    EXPECT_EQ(Engine().Service<GoldLedger>().Spent(), 100 - t.gold) << "the price booked as spent";
  }
  // Nothing to buy, nothing written.
  const int before = savesWritten;
  // Capacity has a single level and it was bought in the second tap, so this button is at MAX.
  Tap(*buttons[1]);
  EXPECT_EQ(savesWritten, before);
}

TEST_F(UpgradeBtnTest, SpendingTheLastGoldTurnsTheOtherPricesUnaffordableButNotFreeOrMaxOnes) {
  Resources().SetDefaultValue(50);
  // Force costs exactly the 50 gold held, Capacity has a free second level, and Income has no
  // prices, so it starts at MAX.
  Panel({{UpgradeKeys::Force, {50, 60}}, {UpgradeKeys::Capacity, {40, 0}}, {UpgradeKeys::Income, {}}});
  UpgradeBtn& force = *buttons[0];
  UpgradeBtn& capacity = *buttons[1];
  UpgradeBtn& income = *buttons[2];
  EXPECT_EQ(force._priceText->color, kBasic);
  EXPECT_TRUE(force.Button()->interactable);
  EXPECT_EQ(PriceOf(income), "MAX");

  Tap(force);
  EXPECT_EQ(Resources().DefaultValue(), 0);
  EXPECT_EQ(force._priceText->color, kShort) << "60 is out of reach";
  EXPECT_FALSE(force.Button()->interactable);
  EXPECT_EQ(capacity._priceText->color, kShort) << "40 is out of reach";
  EXPECT_EQ(income._priceText->color, kBasic);

  // With 0 gold a tap couldn't pay the 40, so the level is raised directly in the system and the
  // button is then redrawn by hand.
  system->TryUpgrade(UpgradeKeys::Capacity);
  capacity.UpdateView();
  EXPECT_EQ(PriceOf(capacity), "0");
  EXPECT_EQ(capacity._priceText->color, kBasic) << "a free level is always affordable";
  EXPECT_TRUE(capacity.Button()->interactable);
}

TEST_F(UpgradeBtnTest, OneTapBuysOneLevelHoweverOftenThePanelWasShown) {
  Resources().SetDefaultValue(100);
  Panel({{UpgradeKeys::Force, {10, 10, 10, 10}}});
  // If each showing added another click listener, one tap would buy several levels. Four levels at
  // 10 with 100 gold leave room for that to show.
  for (int i = 0; i < 5; ++i) {
    panel->SetActive(false);
    panel->SetActive(true);
  }
  Tap(*buttons[0]);
  EXPECT_EQ(system->GetUpgradeLvl(UpgradeKeys::Force), 1);
  EXPECT_EQ(Resources().DefaultValue(), 90);
}

TEST_F(UpgradeBtnTest, TooLittleGoldBuysNothingAndAHiddenPanelIgnoresGoldChanges) {
  Resources().SetDefaultValue(5);
  Panel({{UpgradeKeys::Force, {10}}});
  UpgradeBtn& b = *buttons[0];
  Tap(b);
  EXPECT_EQ(Resources().DefaultValue(), 5);
  EXPECT_EQ(system->GetUpgradeLvl(UpgradeKeys::Force), 0);
  EXPECT_EQ(Engine().Service<GoldLedger>().Spent(), 0);
  EXPECT_EQ(b._priceText->color, kShort);

  // Gold equal to the price is enough: 10 against 10 turns the button back on.
  Resources().SetDefaultValue(10);
  EXPECT_EQ(b._priceText->color, kBasic) << "redrawn by the gold listener";
  EXPECT_TRUE(b.Button()->interactable);

  panel->SetActive(false);
  Resources().SetDefaultValue(0);
  EXPECT_EQ(b._priceText->color, kBasic) << "not listening while hidden";
  panel->SetActive(true);
  EXPECT_EQ(b._priceText->color, kShort) << "fresh when shown again";
}

}  // namespace
