// The beach: the rhythm and order in which it takes fish out of the tornado, the throw
// onto walkable sand, the split of a fish's gold into parts, and the slot counting that
// keeps villagers from claiming more parts than a fish has.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include "BeachFixture.h"

namespace {

using beachtest::BeachTest;
using beachtest::kBeach;
using engine::LogLevel;

struct Split {
  const char* name;
  int reward;
  int parts;
  std::vector<int> profits;
};

void PrintTo(const Split& s, std::ostream* os) { *os << s.name; }

class FishSplitTest : public BeachTest, public testing::WithParamInterface<Split> {};

TEST_P(FishSplitTest, PartsTakeTheRoundedDownShareAndTheLastTheRestSoTheyAddUpToTheReward) {
  const FishAcceptZone::Entry entry = Lay(GetParam().parts, GetParam().reward);
  ASSERT_NE(entry, nullptr);
  const engine::Ref<Fish> fish = entry->fish;
  std::vector<int> profits;
  while (FishPart* part = beach->SpawnPartFrom(entry)) {
    profits.push_back(part->profit);
    EXPECT_FALSE(part->GetGameObject().ActiveSelf()) << "handed out inactive; the villager places it";
  }
  EXPECT_EQ(profits, GetParam().profits);
  EXPECT_TRUE(beach->LyingFish().empty());
  Step();
  EXPECT_TRUE(IsNull(fish)) << "its last part taken, the fish is gone";
  EXPECT_EQ(beach->SpawnPartFrom(entry), nullptr) << "a fish that no longer lies here gives nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, FishSplitTest,
                         testing::Values(Split{"TenInThree", 10, 3, {3, 3, 4}}, Split{"TwoInThree", 2, 3, {0, 1, 1}},
                                         Split{"SevenInOne", 7, 1, {7}}, Split{"NothingInTwo", 0, 2, {0, 0}},
                                         // Left at no parts, its gold would lie on the sand for good.
                                         Split{"FiveInNoPartsIsOnePart", 5, 0, {5}}),
                         [](const auto& info) { return std::string(info.param.name); });

class FishAcceptZoneTest : public BeachTest {
 protected:
  // Puts `capacities.size()` fish into the tornado, in that order.
  std::vector<Fish*> Catch(const std::vector<int>& capacities) {
    std::vector<Fish*> caught;
    for (int c : capacities) {
      Fish& f = MakeFish(hurricane->GetTransform().Position() + glm::vec3(0, 1, 0), c, 10);
      EXPECT_TRUE(hurricane->TakePickable(f.Pickable()));
      // As its own zone's hand-over does: drained once, it is not drained again.
      f.GetComponent<PickableSelfZone>()->SetEnabled(false);
      caught.push_back(&f);
    }
    return caught;
  }
  void FlyTo(const glm::vec3& at) {
    hurricane->GetTransform().SetPosition(at);
    Step();
  }
  bool InTornado(const Fish* f) const {
    for (const auto& p : hurricane->PickedObjects())
      if (p.Get() == f->Pickable()) return true;
    return false;
  }
};

TEST_F(FishAcceptZoneTest, TakesTheSmallestFishFirstOnePerIntervalAndLandsEachOnTheSand) {
  beach->_timeAcceptDelay = 0.2f;
  const std::vector<Fish*> fish = Catch({2, 1, 1});
  int placed = 0;
  beach->onFishPlaced.Subscribe([&] { ++placed; });
  FlyTo(kBeach);
  ASSERT_EQ(beach->HeldHurricane().Get(), hurricane);
  std::vector<Fish*> order;
  std::vector<int> frames;
  for (int frame = 0; frame < 120 && order.size() < 3; ++frame) {
    Step();
    for (Fish* f : fish)
      if (!InTornado(f) && std::find(order.begin(), order.end(), f) == order.end()) {
        order.push_back(f);
        frames.push_back(frame);
      }
  }
  EXPECT_EQ(order, (std::vector<Fish*>{fish[1], fish[2], fish[0]}));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_NEAR(frames[1] - frames[0], 13, 1) << "0.2 s of accumulated time, then the frame that takes one";
  EXPECT_EQ(hurricane->CapacityUsed(), 0);
  Step(60);
  EXPECT_EQ(placed, 3);
  EXPECT_EQ(beach->LyingFish().size(), 3u);
  for (const auto& entry : beach->LyingFish()) {
    const glm::vec3 p = entry->point->Position();
    EXPECT_EQ(entry->point.Get(), &entry->fish->GetTransform());
    EXPECT_LE(std::abs(p.x - kBeach.x), 1.6f);
    EXPECT_NEAR(p.y, 0.15f, 0.1f) << "a little above the walkable sand";
  }
  Step(60);
  EXPECT_EQ(beach->HeldHurricane().Get(), nullptr) << "an empty-handed tornado is let go";
}

TEST_F(FishAcceptZoneTest, ATornadoThatCameEmptyHandedIsNotHeldUntilItComesAgain) {
  FlyTo(kBeach);
  EXPECT_EQ(beach->HeldHurricane().Get(), nullptr);
  const std::vector<Fish*> fish = Catch({1});
  Step(60);
  EXPECT_TRUE(InTornado(fish[0]));
  FlyTo({0, 0, 40});
  FlyTo(kBeach);
  Step(30);
  EXPECT_FALSE(InTornado(fish[0]));
}

TEST_F(FishAcceptZoneTest, AFishInFlightStillLandsWhenTheTornadoLeaves) {
  beach->_timeAcceptDelay = 0.0f;
  const std::vector<Fish*> fish = Catch({1});
  int placed = 0;
  beach->onFishPlaced.Subscribe([&] { ++placed; });
  FlyTo(kBeach);
  StepUntil([&] { return !InTornado(fish[0]); }, 30);
  EXPECT_EQ(beach->UpcomingFish().size(), 1u);
  EXPECT_EQ(beach->GetFreeLyingFish(hurricane->GetTransform()), nullptr) << "a fish in flight is not offered";
  FlyTo({0, 0, 40});
  Step(40);
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(beach->LyingFish().size(), 1u);
}

TEST_F(FishAcceptZoneTest, ABeachWithNoWalkableSandKeepsTheFishInTheTornadoAndSaysSo) {
  FishAcceptZone& off = MakeBeach({0, 0, 60}, "Rocky Beach");
  const std::vector<Fish*> fish = Catch({1, 1});
  FlyTo({0, 0, 60});
  Step(120);
  EXPECT_TRUE(InTornado(fish[0]));
  EXPECT_TRUE(InTornado(fish[1]));
  EXPECT_TRUE(off.UpcomingFish().empty());
  const auto warnings = log.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u) << "said once";
  EXPECT_THAT(warnings[0], testing::HasSubstr("FishAcceptZone 'Rocky Beach' finds no walkable point"));
}

TEST_F(FishAcceptZoneTest, TheNearestLyingFishWithAFreeSlotIsOfferedAndClaimsAreCountedByTheCaller) {
  const auto near = Lay(1, 5);
  const auto far = Lay(1, 5);
  far->fish->GetTransform().SetPosition(kBeach + glm::vec3(0, 0, 5));
  engine::Transform& villager = Spot(kBeach + glm::vec3(0, 0, -3), "Asker");
  near->fish->GetTransform().SetPosition(kBeach + glm::vec3(0, 0, -1));
  EXPECT_EQ(beach->GetFreeLyingFish(villager), near);
  near->assignedWorkers = 1;  // the first asker claims its one part
  EXPECT_EQ(beach->GetFreeLyingFish(villager), far) << "the second gets the other fish";
  far->assignedWorkers = 1;
  EXPECT_EQ(beach->GetFreeLyingFish(villager), nullptr) << "and a third nothing";
}

}  // namespace
