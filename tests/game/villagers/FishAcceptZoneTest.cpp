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
using beachtest::PoolableObjectData;
using engine::LogLevel;

// One row of the table: a fish's gold, the number of parts it is made with, and the profit
// expected of each part in the order they are taken.
struct Split {
  const char* name;
  int reward;
  int parts;
  std::vector<int> profits;
};

// GoogleTest finds this overload by argument type and prints the row's name in its messages
// instead of the raw bytes.
void PrintTo(const Split& s, std::ostream* os) { *os << s.name; }

class FishSplitTest : public BeachTest, public testing::WithParamInterface<Split> {};

// Each share is what is left divided by the parts left, rounded down. For 10 in 3 that is 10/3 =
// 3, 7/2 = 3, 4/1 = 4; for 2 in 3 it is 0, then 2/2 = 1, then 1. A share fixed at the start would
// give 0, 0, 2 instead.
TEST_P(FishSplitTest, PartsTakeTheRoundedDownShareAndTheLastTheRestSoTheyAddUpToTheReward) {
  const FishAcceptZone::Entry entry = Lay(GetParam().parts, GetParam().reward);
  ASSERT_NE(entry, nullptr);
  // The reference is taken while the fish still exists, so that it can be seen to turn null after
  // the fish is destroyed.
  const engine::Ref<Fish> fish = entry->fish;
  std::vector<int> profits;
  while (FishPart* part = beach->SpawnPartFrom(entry)) {
    profits.push_back(part->profit);
    EXPECT_FALSE(part->GetGameObject().ActiveSelf()) << "handed out inactive; the villager places it";
  }
  EXPECT_EQ(profits, GetParam().profits);
  // The fish leaves the list as soon as its last part is taken, but the object itself is checked
  // only after another step.
  EXPECT_TRUE(beach->LyingFish().empty());
  Step();
  EXPECT_TRUE(IsNull(fish)) << "its last part taken, the fish is gone";
  EXPECT_EQ(beach->SpawnPartFrom(entry), nullptr) << "a fish that no longer lies here gives nothing";
}

// The name function supplies the test's suffix, so names must be unique and hold only letters,
// digits or underscores.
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
    // Fish are made right at the tornado, wherever it is, and put in by hand, so a test can load
    // it before or after flying to the beach.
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
  // Moves the tornado in one jump and steps a frame so that the zones can notice it arriving or
  // leaving.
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

// The fish are caught as 2, 1, 1 and expected out as second, third, first: the small ones go
// ahead, and equal ones keep the order they were caught in.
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
    // A fish counts as taken in the first frame it is missing from the tornado; `order` and
    // `frames` grow together, so the same index in both means the same fish.
    for (Fish* f : fish)
      if (!InTornado(f) && std::find(order.begin(), order.end(), f) == order.end()) {
        order.push_back(f);
        frames.push_back(frame);
      }
  }
  EXPECT_EQ(order, (std::vector<Fish*>{fish[1], fish[2], fish[0]}));
  ASSERT_EQ(frames.size(), 3u);
  // At 60 frames a second 0.2 s is 12 frames, and the taking frame makes 13. The tolerance of one
  // allows for rounding in the summed time.
  EXPECT_NEAR(frames[1] - frames[0], 13, 1) << "0.2 s of accumulated time, then the frame that takes one";
  EXPECT_EQ(hurricane->CapacityUsed(), 0);
  // The last fish has only just left the tornado here, so it needs time to finish its flight
  // before landings are counted.
  Step(60);
  EXPECT_EQ(placed, 3);
  EXPECT_EQ(beach->LyingFish().size(), 3u);
  for (const auto& entry : beach->LyingFish()) {
    const glm::vec3 p = entry->point->Position();
    EXPECT_EQ(entry->point.Get(), &entry->fish->GetTransform());
    // The landing area reaches 1.5 m to each side of its centre; the other 0.1 is slack.
    EXPECT_LE(std::abs(p.x - kBeach.x), 1.6f);
    EXPECT_NEAR(p.y, 0.15f, 0.1f) << "a little above the walkable sand";
  }
  Step(60);
  EXPECT_EQ(beach->HeldHurricane().Get(), nullptr) << "an empty-handed tornado is let go";
}

// Whether the tornado is held is decided when it enters. Fish caught while it already hovers over
// the beach are therefore left alone for the whole 60 frames, and go down only after it has left
// and come back.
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
  // Stepping stops in the very frame the fish leaves the tornado, so it is still in the air for
  // the checks below and when the tornado flies off.
  StepUntil([&] { return !InTornado(fish[0]); }, 30);
  EXPECT_EQ(beach->UpcomingFish().size(), 1u);
  EXPECT_EQ(beach->GetFreeLyingFish(hurricane->GetTransform()), nullptr) << "a fish in flight is not offered";
  FlyTo({0, 0, 40});
  Step(40);
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(beach->LyingFish().size(), 1u);
}

TEST_F(FishAcceptZoneTest, ABeachWithNoWalkableSandKeepsTheFishInTheTornadoAndSaysSo) {
  // This beach stands 60 m out, beyond the 30 m walkable square, so no landing point can be found
  // near it.
  FishAcceptZone& off = MakeBeach({0, 0, 60}, "Rocky Beach");
  const std::vector<Fish*> fish = Catch({1, 1});
  FlyTo({0, 0, 60});
  // Long enough for many attempts, which makes the single warning below show that it is not
  // repeated for each attempt or each fish.
  Step(120);
  EXPECT_TRUE(InTornado(fish[0]));
  EXPECT_TRUE(InTornado(fish[1]));
  EXPECT_TRUE(off.UpcomingFish().empty());
  const auto warnings = log.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u) << "said once";
  EXPECT_THAT(warnings[0], testing::HasSubstr("FishAcceptZone 'Rocky Beach' finds no walkable point"));
}

TEST_F(FishAcceptZoneTest, TheNearestLyingFishWithAnUnclaimedPartIsOfferedAndClaimedApart) {
  const auto near = Lay(1, 5);
  const auto far = Lay(1, 5);
  // Lay may put a fish anywhere in the landing area, so both are moved by hand afterwards.
  // Measured from the asker at z -3, the near fish at -1 is 2 m away and the far one at 5 is 8 m
  // away.
  far->fish->GetTransform().SetPosition(kBeach + glm::vec3(0, 0, 5));
  engine::Transform& villager = Spot(kBeach + glm::vec3(0, 0, -3), "Asker");
  near->fish->GetTransform().SetPosition(kBeach + glm::vec3(0, 0, -1));
  EXPECT_EQ(beach->GetFreeLyingFish(villager), near);
  EXPECT_EQ(beach->GetFreeLyingFish(villager), near) << "asking claims nothing";
  // Asking and claiming are separate calls, and only the claim changes what the next asker is
  // offered.
  ASSERT_TRUE(beach->ClaimPart(near));  // the first asker takes its one part
  EXPECT_EQ(beach->GetFreeLyingFish(villager), far) << "the second gets the other fish";
  ASSERT_TRUE(beach->ClaimPart(far));
  EXPECT_EQ(beach->GetFreeLyingFish(villager), nullptr) << "and a third nothing";
  EXPECT_FALSE(beach->ClaimPart(far)) << "a part is claimed once";
}

// One step on a lying fish of three parts, and the counts it leaves.
struct ClaimStep {
  // For Release the answer is not looked at, since ReleaseClaim is called without using a result;
  // only the counts after it are compared.
  enum Op { Claim, Release, Take } op;
  bool answer;  // Claim: claimed; Take: a part came
  int assigned;
  int parts;
};

TEST_F(FishAcceptZoneTest, NoStepLeavesMoreClaimsThanPartsAndAPartTakenUsesUpAClaim) {
  const auto entry = Lay(3, 9);
  ASSERT_NE(entry, nullptr);
  using S = ClaimStep;
  // The rows run on one fish, and each starts from the counts the row before it left. After three
  // claims, for example, taking a part lowers both numbers from 3 to 2, so the two remaining
  // claims still match the two remaining parts.
  const ClaimStep steps[] = {
      {S::Release, false, 0, 3},  // nothing to give back
      {S::Claim, true, 1, 3},   {S::Claim, true, 2, 3}, {S::Claim, true, 3, 3},
      {S::Claim, false, 3, 3},  // every part is claimed
      {S::Take, true, 2, 2},    // a claimer takes its part
      {S::Release, false, 1, 2},  // one gives up
      {S::Claim, true, 2, 2},
      {S::Take, true, 1, 1},
      {S::Take, true, 0, 0},  // taken by one who had no claim: the claim left over goes
  };
  for (const ClaimStep& step : steps) {
    SCOPED_TRACE(testing::Message() << "step " << (&step - steps));
    switch (step.op) {
      case S::Claim: EXPECT_EQ(beach->ClaimPart(entry), step.answer); break;
      case S::Release: beach->ReleaseClaim(entry); break;
      case S::Take: EXPECT_EQ(beach->SpawnPartFrom(entry) != nullptr, step.answer); break;
    }
    EXPECT_EQ(entry->AssignedWorkers(), step.assigned);
    EXPECT_EQ(entry->PartsLeft(), step.parts);
    EXPECT_LE(entry->AssignedWorkers(), entry->PartsLeft());
  }
  EXPECT_TRUE(beach->LyingFish().empty());
  EXPECT_FALSE(beach->ClaimPart(entry)) << "a fish that no longer lies here has nothing to claim";
}

// One way in which a part cannot be made, and the words the error has to contain so that the cause
// can be told from the message.
struct NoPart {
  const char* name;
  enum Spoil { NoPool, NoPartTemplate, TemplateWithoutFishPart } spoil;
  const char* says;
};

void PrintTo(const NoPart& c, std::ostream* os) { *os << c.name; }

class BeachNoPartTest : public BeachTest, public testing::WithParamInterface<NoPart> {
 protected:
  // Called once the fish has landed, so that landing goes normally and only handing out a part
  // fails.
  void Spoil(Fish& fish) {
    switch (GetParam().spoil) {
      case NoPart::NoPool:
        beach->poolController = nullptr;
        return;
      case NoPart::NoPartTemplate:
        SetPart(fish, nullptr);
        return;
      case NoPart::TemplateWithoutFishPart:
        // Kept in a member because the fish goes on referring to it after this function returns.
        bare_ = PoolableObjectData::Create(Template("Bare", [](engine::GameObject&) {}), 0);
        SetPart(fish, bare_.get());
        return;
    }
  }
  // As scene data sets it: the field is authored, with no setter.
  static void SetPart(Fish& fish, PoolableObjectData* data) {
    const engine::TypeDesc* desc = engine::TypeRegistry::Get().Find(typeid(Fish));
    engine::LoadContext ctx("test fish");
    // A null value empties the field. Only with real data is an id declared, and then the value
    // refers to it.
    nlohmann::json value = nullptr;
    if (data != nullptr) {
      ctx.DeclareId("parts", *data);
      value = {{"ref", "parts"}};
    }
    desc->FindField("_partPOD")->Load(desc->fromObject(&fish), value, ctx);
    ctx.ResolveAll();
  }
  std::unique_ptr<PoolableObjectData> bare_;
};

// The claim is made first, so the test can see it given up when spawning fails. Parts and gold
// stay at 2 and 6, which lets another asker be offered the same fish.
TEST_P(BeachNoPartTest, APartThatCannotBeMadeLeavesNoClaimBehind) {
  const auto entry = Lay(2, 6);
  ASSERT_NE(entry, nullptr);
  Spoil(*entry->fish);
  ASSERT_TRUE(beach->ClaimPart(entry));
  EXPECT_EQ(beach->SpawnPartFrom(entry), nullptr);
  EXPECT_EQ(entry->AssignedWorkers(), 0);
  EXPECT_EQ(entry->PartsLeft(), 2) << "nothing was taken";
  EXPECT_EQ(entry->ProfitLeft(), 6);
  // Any transform can be the asker; the beach's own will do, as only one fish lies there.
  EXPECT_EQ(beach->GetFreeLyingFish(beach->GetTransform()), entry) << "offered again";
  const auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::HasSubstr("FishAcceptZone 'Beach' cannot hand out a part of 'Fish': "));
  EXPECT_THAT(errors[0], testing::HasSubstr(GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(Table, BeachNoPartTest,
                         testing::Values(NoPart{"NoPool", NoPart::NoPool, "the scene has no object pool"},
                                         NoPart{"NoPartTemplate", NoPart::NoPartTemplate, "set the fish's _partPOD"},
                                         NoPart{"TemplateWithoutFishPart", NoPart::TemplateWithoutFishPart,
                                                "its part template has no FishPart"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishAcceptZoneTest, AFishThatIsGoneLeavesTheBeachWithItsClaims) {
  // Both passes share one beach, so the first must leave it empty for the second to start clean.
  // Being destroyed and merely being switched off have to end the same way.
  for (const bool destroyed : {true, false}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "put away");
    const auto entry = Lay(3, 9);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(beach->ClaimPart(entry));
    if (destroyed) engine::Destroy(entry->fish->GetGameObject());
    else entry->fish->GetGameObject().SetActive(false);
    // The second step gives the beach a frame in which the fish is already gone, so it can drop
    // the entry and its claim.
    Step(2);  // a destroyed object goes at the end of its frame
    EXPECT_TRUE(beach->LyingFish().empty());
    // This is the beach's own total, which must no longer include the three parts of the missing
    // fish.
    EXPECT_EQ(beach->PartsLeft(), 0);
    EXPECT_FALSE(beach->ClaimPart(entry));
    EXPECT_EQ(beach->SpawnPartFrom(entry), nullptr);
  }
  EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "a fish gone is no error";
}

}  // namespace
