// The objectives line: it counts every trash zone and building site of the level,
// switched-off sites included, and is redrawn as each one completes.
#include "ui/hud/ObjectivesPanel.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/objectives/SiteFixture.h"
#include "game/objectives/VictoryConditionCompleteAll.h"
#include "game/objectives/VictoryConditionResource.h"
#include "game/objectives/VictoryListener.h"
#include "game/zones/TrashZone.h"

namespace {

using ToolsAndMechanics::UI::ObjectivesPanel;

// Each test sets up zones and sites, adds a Text and an ObjectivesPanel on one object, steps once
// and compares the whole line. Victory() narrows what counts to the objectives it is given; with
// no victory in the scene, all of them count. Completions are read back without a step, gold
// changes after one.
class ObjectivesPanelTest : public sitetest::SiteTest {
 protected:
  TrashZone& MakeTrash() {
    auto& box = MakeZoneBox("Trash", {50, 0, 0}, {4, 4, 4});
    TrashZone& zone = box.GetGameObject().AddComponent<TrashZone>();
    // The trash piece goes under the box before SetActive(true), so it is already there when the
    // zone is switched on.
    MakePickable({50, 0, 0}, MakeStats(), ::PickableType::Trash, &box.GetTransform());
    box.GetGameObject().SetActive(true);
    return zone;
  }
  // A victory that needs the listed objectives and, with an amount of 0 or more, that much gold.
  void Victory(std::vector<ICompletable*> objectives, int gold) {
    auto all = std::make_shared<VictoryConditionCompleteAll>();
    for (ICompletable* o : objectives) all->subobjectives.emplace_back(o);
    std::vector<std::shared_ptr<VictoryConditionBase>> conditions = {all};
    // An amount of 0 still adds the gold condition; only a negative one leaves it out.
    if (gold >= 0) {
      auto amount = std::make_shared<VictoryConditionResource>();
      // The parameter hides the fixture's own gold, hence this->.
      amount->_resourceData = this->gold.get();
      amount->_wantedAmount = gold;
      conditions.push_back(amount);
    }
    auto& go = engine::GameObject::Create("Victory");
    // Kept off while the conditions are filled in, so the listener has its full list by the time
    // it is enabled.
    go.SetActive(false);
    go.AddComponent<VictoryListener>().conditions = std::move(conditions);
    go.SetActive(true);
  }
  engine::ui::Text& Panel() {
    auto& go = engine::GameObject::Create("Objectives");
    auto& text = go.AddComponent<engine::ui::Text>();
    go.AddComponent<ObjectivesPanel>();
    Step();
    return text;
  }
};

TEST_F(ObjectivesPanelTest, CountsWhatIsDoneOutOfAllAndRedrawsAsObjectivesComplete) {
  TrashZone& a = MakeTrash();
  MakeTrash();
  BuildingSite& house = MakeSite({{0, {0, 1, 0}}});
  MakeSite({{0, {0, 1, 0}}}, {20, 0, 0}, false, false, "Later");
  auto& go = engine::GameObject::Create("Objectives");
  auto& text = go.AddComponent<engine::ui::Text>();
  go.AddComponent<ObjectivesPanel>();
  Step();
  EXPECT_EQ(text.GetText(), "Trash 0/2 \u00b7 Buildings 0/2");
  // No Step() before the next check: the panel has to redraw within the completion itself.
  a.ForceComplete();
  EXPECT_EQ(text.GetText(), "Trash 1/2 \u00b7 Buildings 0/2");
  house.ForceComplete();
  EXPECT_EQ(text.GetText(), "Trash 1/2 \u00b7 Buildings 1/2");
}

}  // namespace

TEST_F(ObjectivesPanelTest, OnlyWhatTheVictoryListsCountsAndItsGoldShowsUntilReachedOnce) {
  TrashZone& bay = MakeTrash();
  MakeTrash();  // a locked wreck, say, that no win needs
  BuildingSite& house = MakeSite({{0, {0, 1, 0}}});
  Victory({&bay, &house}, 150);
  resources->SetValuePers("Gold", 40);
  engine::ui::Text& text = Panel();
  EXPECT_EQ(text.GetText(), "Trash 0/1 \u00b7 Buildings 0/1 \u00b7 Gold 40/150");
  resources->AddValuePers("Gold", 25);
  Step();
  EXPECT_EQ(text.GetText(), "Trash 0/1 \u00b7 Buildings 0/1 \u00b7 Gold 65/150");
  resources->SetValuePers("Gold", 170);
  Step();
  // 170 is held at the wanted 150, so the line never reads 170/150.
  EXPECT_EQ(text.GetText(), "Trash 0/1 \u00b7 Buildings 0/1 \u00b7 Gold 150/150");
  resources->SetValuePers("Gold", 20);  // spent at the altar: the amount was reached all the same
  Step();
  // This completion forces a redraw while only 20 gold is held, which shows that the reached
  // amount is remembered and not worked out again.
  bay.ForceComplete();
  EXPECT_EQ(text.GetText(), "Trash 1/1 \u00b7 Buildings 0/1 \u00b7 Gold 150/150");
}

TEST_F(ObjectivesPanelTest, AVictoryWithoutAGoldAmountShowsNoGold) {
  TrashZone& bay = MakeTrash();
  Victory({&bay}, -1);
  // With a victory present but no site in its list, the buildings part stays and reads 0/0.
  EXPECT_EQ(Panel().GetText(), "Trash 0/1 \u00b7 Buildings 0/0");
}
