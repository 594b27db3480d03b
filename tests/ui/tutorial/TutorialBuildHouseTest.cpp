// The build tutorial: "Collect planks" at the zone of the first block until the tornado is
// full or the zone empty, "Bring to construction" at the site while the tornado still
// carries something, back to "Collect planks" when the last carried block went in, and
// done when the site stands.
#include "ui/tutorial/TutorialBuildHouse.h"

#include <gtest/gtest.h>

#include "game/zones/Building.h"
#include "ui/tutorial/TutorialFixture.h"

namespace {

using ToolsAndMechanics::Tutorial::TutorialBuildHouse;

class TutorialBuildHouseTest : public tutorialtest::TutorialTest {
 protected:
  // Three planks (type 0) in a zone well away from the site.
  Building& MakeStack(int planks) {
    auto& box = MakeZoneBox("Lumber Yard", {30, 0, 0}, {6, 6, 6});
    Building& stack = box.GetGameObject().AddComponent<Building>();
    for (int i = 0; i < planks; ++i) MakeBlock(0, {30, 0, static_cast<float>(i)}, &box.GetTransform());
    box.GetGameObject().SetActive(true);
    return stack;
  }
  // The zone hands one of its blocks to the tornado, as draining does.
  void GrabFrom(Building& stack) {
    IPickable* next = stack.Pickables().front().Get();
    ASSERT_TRUE(hurricane->TakePickable(next->Pickable()));
    stack.GrabPickable(next);
    stack.onGrab.Invoke();
  }
  void DeliverOne(BuildingSite& site) {
    const int placed = site.PointsPlaced();
    for (int i = 0; i < 600 && site.PointsPlaced() == placed; ++i) Step();
  }
};

TEST_F(TutorialBuildHouseTest, CollectsAndDeliversUntilTheSiteStands) {
  BuildingSite& site = MakeSite(std::vector<sitetest::Slot>(3, sitetest::Slot{0, {0, 1, 0}}));
  Building& stack = MakeStack(3);
  TutorialBuildHouse& t = MakeTutorial<TutorialBuildHouse>();
  ASSERT_TRUE(t.Activate());
  EXPECT_EQ(t._pickableZone.Get(), &stack) << "the site's own blocks lie in no zone";
  EXPECT_EQ(t._buildingSite.Get(), &site);
  EXPECT_EQ(Caption(), "Collect planks");
  EXPECT_EQ(PointedAt(), &stack.GetTransform());

  GrabFrom(stack);
  GrabFrom(stack);
  EXPECT_EQ(Caption(), "Collect planks") << "neither full nor an empty zone yet";
  statsConfig->Capacity = {2, 2, 2, 2};
  hurricane->ApplyUpgradeCapacity();
  EXPECT_EQ(Caption(), "Bring to construction") << "full after a capacity change";
  EXPECT_EQ(PointedAt(), &site.GetTransform());

  Enter();
  DeliverOne(site);
  EXPECT_EQ(Caption(), "Bring to construction") << "one block still carried";
  DeliverOne(site);
  EXPECT_EQ(Caption(), "Collect planks") << "the last carried block went in, one slot left";
  Leave();

  GrabFrom(stack);
  EXPECT_EQ(Caption(), "Bring to construction") << "the zone is empty";
  EXPECT_EQ(completions, 0);
  Enter();
  DeliverOne(site);
  EXPECT_TRUE(site.IsComplete());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Saved("TutorialBuildHouse"));
  EXPECT_EQ(site.onBlockAccepted.ListenerCount(), 1u) << "only the fixture's listener is left";
}

TEST_F(TutorialBuildHouseTest, WithoutAZoneOfBlocksItEndsWithOneWarning) {
  MakeSite({{0, {0, 1, 0}}});
  TutorialBuildHouse& t = MakeTutorial<TutorialBuildHouse>();
  t.Activate();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Warnings("TutorialBuildHouse"), 1);
}

}  // namespace
