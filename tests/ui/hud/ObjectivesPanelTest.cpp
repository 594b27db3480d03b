// The objectives line: it counts every trash zone and building site of the level,
// switched-off sites included, and is redrawn as each one completes.
#include "ui/hud/ObjectivesPanel.h"

#include <gtest/gtest.h>

#include "game/objectives/SiteFixture.h"
#include "game/zones/TrashZone.h"

namespace {

using ToolsAndMechanics::UI::ObjectivesPanel;

class ObjectivesPanelTest : public sitetest::SiteTest {
 protected:
  TrashZone& MakeTrash() {
    auto& box = MakeZoneBox("Trash", {50, 0, 0}, {4, 4, 4});
    TrashZone& zone = box.GetGameObject().AddComponent<TrashZone>();
    MakePickable({50, 0, 0}, MakeStats(), ::PickableType::Trash, &box.GetTransform());
    box.GetGameObject().SetActive(true);
    return zone;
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
  a.ForceComplete();
  EXPECT_EQ(text.GetText(), "Trash 1/2 \u00b7 Buildings 0/2");
  house.ForceComplete();
  EXPECT_EQ(text.GetText(), "Trash 1/2 \u00b7 Buildings 1/2");
}

}  // namespace
