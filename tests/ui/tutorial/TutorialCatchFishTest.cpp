// The fish tutorial: it points at the nearest fish the tornado can take and re-chooses at
// every change of the load, counts each change, says "Go to beach" after the wanted
// number and completes when the first fish lands there.
#include "ui/tutorial/TutorialCatchFish.h"

#include <gtest/gtest.h>

#include "ui/tutorial/TutorialFixture.h"

namespace {

using ToolsAndMechanics::Tutorial::TutorialCatchFish;

// Runs in the gold-road world, which supplies the beach and the fish these tests need.
class TutorialCatchFishTest : public tutorialtest::GoldRoadTutorialTest {};

TEST_F(TutorialCatchFishTest, CountsEachLoadChangeThenLeadsToTheBeachUntilAFishLands) {
  Fish& far = MakeFish({10, 0, 40}, 1, 5);
  // Made second, so a choice by creation order instead of distance would pick the wrong fish.
  Fish& near = MakeFish({3, 0, 40}, 1, 5);
  TutorialCatchFish& t = MakeTutorial<TutorialCatchFish>();
  ASSERT_EQ(t.wantedFish, 5);
  ASSERT_TRUE(t.Activate());
  EXPECT_EQ(Caption(), "Catch fish");
  EXPECT_EQ(t.TargetFish().Get(), &near);
  EXPECT_EQ(PointedAt(), &near.GetTransform());
  near.StopSwimming();  // caught: no longer a fish to chase
  // The event is raised by hand and no fish is loaded, so what is counted is changes, not fish
  // carried. With five wanted, four changes keep the step and the fifth ends it.
  for (int change = 1; change <= 4; ++change) {
    hurricane->onCapacityChange.Raise();
    EXPECT_EQ(t.counterFish, change);
    EXPECT_EQ(Caption(), "Catch fish") << "after change " << change;
    EXPECT_EQ(t.TargetFish().Get(), &far) << "re-chosen after change " << change;
  }
  hurricane->onCapacityChange.Raise();
  EXPECT_EQ(Caption(), "Go to beach");
  EXPECT_EQ(PointedAt(), &beach->GetTransform());
  hurricane->onCapacityChange.Raise();
  EXPECT_EQ(t.counterFish, 5) << "changes on the way to the beach no longer count";
  EXPECT_EQ(completions, 0);
  beach->onFishPlaced.Raise();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Saved("TutorialCatchFish"));
  // A second landing must not complete the tutorial again.
  beach->onFishPlaced.Raise();
  EXPECT_EQ(completions, 1);
}

TEST_F(TutorialCatchFishTest, WithNoFishToTakeItGoesStraightToTheBeach) {
  Fish& heavy = MakeFish({3, 0, 40}, 1, 5);
  // More power than the tornado has here, so the one fish in the water is no candidate.
  heavy.GetComponent<PickableSelfZone>()->requeredPower = 4;
  TutorialCatchFish& t = MakeTutorial<TutorialCatchFish>();
  ASSERT_TRUE(t.Activate());
  EXPECT_EQ(Caption(), "Go to beach");
  EXPECT_EQ(t.counterFish, 0);
}

TEST_F(TutorialCatchFishTest, WaterWhoseFishAreStillToComeIsShownUntilTheFirstFishSwims) {
  auto& water = engine::GameObject::Create("Shoal");
  // Kept off while the zone is added, so the wanted number is already 0 when it wakes and no fish
  // of its own appears.
  water.SetActive(false);
  FishZone& zone = water.AddComponent<FishZone>();
  zone.wantedFishes = 0;
  water.SetActive(true);
  TutorialCatchFish& t = MakeTutorial<TutorialCatchFish>();
  ASSERT_TRUE(t.Activate());
  EXPECT_EQ(Caption(), "Catch fish") << "not the beach: fish will come";
  EXPECT_EQ(PointedAt(), &zone.GetTransform());
  Step();
  EXPECT_EQ(t.TargetFish().Get(), nullptr);
  Fish& fish = MakeFish({3, 0, 40}, 1, 5);
  // No load change is raised in this test, so the new fish has to be noticed by the tutorial's own
  // checking from frame to frame.
  Step();
  EXPECT_EQ(t.TargetFish().Get(), &fish);
  EXPECT_EQ(PointedAt(), &fish.GetTransform());
}

TEST_F(TutorialCatchFishTest, ABeachThatDisappearsEndsItWithOneWarning) {
  TutorialCatchFish& t = MakeTutorial<TutorialCatchFish>();
  ASSERT_TRUE(t.Activate());
  ASSERT_EQ(Caption(), "Go to beach");
  engine::Engine::Get().Destroy(beach->GetGameObject());
  // The steps let the destruction happen and the tutorial notice it, with frames to spare in which
  // a repeated warning would show.
  Step(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Warnings("TutorialCatchFish"), 1);
}

}  // namespace
