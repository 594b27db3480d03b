// Villagers on the gold road: who sets out for a lying fish and who waits, a full round
// from the beach home and on to the gold pile, and the ways out of walks that cannot end,
// with the gold arriving on the pile coin for coin.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include "BeachFixture.h"
#include "game/pickables/Gold.h"
#include "game/villagers/VillagerTally.h"

namespace {

using beachtest::BeachTest;
using beachtest::UnitBehaviourVillager;
using beachtest::kBeach;
using engine::LogLevel;
using State = ToolsAndMechanics::Units::UnitBehaviourVillager::State;

// Adds a row of villagers and a look into the pile to the beach. A fish laid on the beach is
// claimed part by part by idle villagers; each walks ToFish, ToHome and ToGoldPile, then turns to
// the next fish or goes idle. The tally counts delivered coins, which is what most waits here hang
// on.
class UnitBehaviourVillagerTest : public BeachTest {
 protected:
  // Stands them 1.5 apart from x = -3, so five take -3, -1.5, 0, 1.5 and 3. Numbers start at 1,
  // which gives the 'Villager 1' and 'Home 1' of the warnings. The closing frame lets them start
  // before a fish is laid.
  void MakeVillagers(int count) {
    for (int i = 0; i < count; ++i)
      MakeVillager({static_cast<float>(i) * 1.5f - 3.0f, 0, 8}, {static_cast<float>(i) * 1.5f - 3.0f, 0, 12}, i + 1);
    Step();
  }
  // Coin values on the pile, once every piece has landed.
  std::vector<int> PileProfits() const {
    std::vector<int> profits;
    for (const auto& stack : pile->GoldStacks())
      for (const auto& g : stack) profits.push_back(g->profit);
    // Sorted, since which villager arrives first and which stack takes the coin is not what the
    // tests compare.
    std::sort(profits.begin(), profits.end());
    return profits;
  }
  const VillagerTally& Tally() { return Engine().Service<VillagerTally>(); }
};

TEST_F(UnitBehaviourVillagerTest, FiveVillagersAndAFishOfThreePartsThreeGoAndTwoStayIdle) {
  MakeVillagers(5);
  EXPECT_EQ(Count(State::Idle), 5);
  ASSERT_NE(Lay(3, 10), nullptr);
  // Checked without a step in between: the claims are made within Lay itself.
  EXPECT_EQ(Count(State::ToFish), 3);
  EXPECT_EQ(Count(State::Idle), 2);
  EXPECT_EQ(beach->LyingFish().front()->AssignedWorkers(), 3);
  ASSERT_GT(StepUntil([&] { return Tally().Coins() == 3; }), 0) << "every part reaches the pile";
  // The tally counts a coin before it has settled on the pile, so half a second is given for
  // landing.
  Step(30);
  // 10 over three parts is 3 each with 1 left over, and that 1 goes to a single part, so the sum
  // stays 10.
  EXPECT_EQ(PileProfits(), (std::vector<int>{3, 3, 4}));
  EXPECT_EQ(pile->TotalGold(), 10);
  for (const auto& stack : pile->GoldStacks())
    for (const auto& g : stack) EXPECT_EQ(g->source, GoldSource::VillagerCoin) << "booked as the villagers' gold";
  EXPECT_EQ(Tally().Gold(), 10);
  EXPECT_TRUE(beach->LyingFish().empty());
  ASSERT_GT(StepUntil([&] { return Count(State::Idle) == 5; }, 600), 0);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

TEST_F(UnitBehaviourVillagerTest, ARoundCarriesThePartHomeAndTheCoinToThePileOverTheHead) {
  MakeVillagers(1);
  UnitBehaviourVillager& v = *villagers.front();
  Lay(1, 6);
  ASSERT_EQ(v.CurrentState(), State::ToFish);
  ASSERT_GT(StepUntil([&] { return v.CurrentState() == State::ToHome; }), 0);
  // Valid for this leg only: at home the part is exchanged for a coin and the carrier holds
  // another object.
  engine::Transform* carried = v._carrier->CarriedObject();
  ASSERT_NE(carried, nullptr);
  ASSERT_NE(carried->GetGameObject().template GetComponent<FishPart>(), nullptr);
  EXPECT_TRUE(carried->GetGameObject().ActiveSelf());
  EXPECT_GT(carried->Position().y, 1.2f);
  ASSERT_GT(StepUntil([&] { return v.CurrentState() == State::ToGoldPile; }), 0);
  EXPECT_LT(glm::distance(v.GetTransform().Position(), v._home->Position()), 1.0f) << "swapped at home";
  Gold* coin = v._carrier->CarriedObject()->GetGameObject().GetComponent<Gold>();
  ASSERT_NE(coin, nullptr);
  // A fish of one part passes its whole value to the single coin.
  EXPECT_EQ(coin->profit, 6);
  ASSERT_GT(StepUntil([&] { return v.IsIdle(); }), 0);
  Step(30);
  EXPECT_EQ(PileProfits(), (std::vector<int>{6}));
  EXPECT_GT(Tally().LongestTripSeconds(), 1.0f);
}

TEST_F(UnitBehaviourVillagerTest, AfterDeliveringItGoesStraightForTheNextLyingFish) {
  MakeVillagers(1);
  UnitBehaviourVillager& v = *villagers.front();
  Lay(1, 2);
  ASSERT_GT(StepUntil([&] { return v.CurrentState() == State::ToGoldPile; }), 0);
  // Laid while the only villager is busy, so the fish stays unclaimed until the coin is delivered.
  Lay(1, 3);
  EXPECT_EQ(v.CurrentState(), State::ToGoldPile) << "busy: a new fish does not turn it round";
  // Waits for any change of state, so that a stop in Idle at the end of a frame would be caught by
  // the next check.
  ASSERT_GT(StepUntil([&] { return v.CurrentState() != State::ToGoldPile; }), 0);
  EXPECT_EQ(v.CurrentState(), State::ToFish) << "not to its idle spot first";
}

TEST_F(UnitBehaviourVillagerTest, APartWorthNothingStillMakesAFullTripAndAZeroCoin) {
  MakeVillagers(1);
  Lay(1, 0);
  // The wait is on the number of coins, because the gold total would stay 0 either way.
  ASSERT_GT(StepUntil([&] { return Tally().Coins() == 1; }), 0);
  Step(30);
  EXPECT_EQ(PileProfits(), (std::vector<int>{0}));
}

// One row per walk target that can be moved out of reach. `target` is the object name the warning
// must quote, and `name` becomes the test's suffix.
struct Unreachable {
  const char* name;
  bool homeAway;  // else the pile is away
  const char* target;
};

// Lets GoogleTest print the row by its name in failure messages. It is found through the
// argument's type, so it must stay in the same namespace as the struct.
void PrintTo(const Unreachable& u, std::ostream* os) { *os << u.name; }

class VillagerUnreachableTest : public UnitBehaviourVillagerTest, public testing::WithParamInterface<Unreachable> {};

TEST_P(VillagerUnreachableTest, IsWarnedByNameAndTheGoldStillReachesThePile) {
  MakeVillagers(1);
  UnitBehaviourVillager& v = *villagers.front();
  const glm::vec3 away{60, 0, 0};  // off the walkable square
  // Moved after the villager has started and before the fish is laid, so the first trip already
  // meets the unreachable target.
  if (GetParam().homeAway) v._home->SetPosition(away);
  else v._goldPile->GetTransform().SetPosition(away);
  Lay(2, 9);
  // One villager has to make two trips, each with a walk it must give up on, hence the longer
  // limit of 120 s.
  ASSERT_GT(StepUntil([&] { return Tally().Coins() == 2; }, 60 * 120), 0) << "nothing freezes";
  Step(60);
  EXPECT_EQ(pile->TotalGold(), 9) << "no gold is lost";
  const auto warnings = log.Texts(LogLevel::Warning);
  ASSERT_FALSE(warnings.empty());
  EXPECT_THAT(warnings[0], testing::HasSubstr(std::string("'Villager 1' cannot reach '") + GetParam().target + "'"));
  // Both trips run into the same target, yet only the first may warn.
  EXPECT_EQ(warnings.size(), 1u) << "once per target";
}

// The row names end up in the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, VillagerUnreachableTest,
                         testing::Values(Unreachable{"Home", true, "Home 1"},
                                         Unreachable{"GoldPile", false, "Village Gold"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitBehaviourVillagerTest, AVillagerGoneOnItsWayLeavesItsPartToAnother) {
  MakeVillagers(2);
  // Leaves villager 0 as the nearer one, so it is clear who takes the single part.
  villagers[1]->GetTransform().SetPosition({12, 0, 12});  // far from the beach
  Step();
  const auto entry = Lay(1, 4);
  ASSERT_EQ(villagers[0]->CurrentState(), State::ToFish);
  ASSERT_EQ(villagers[1]->CurrentState(), State::Idle);
  engine::Destroy(villagers[0]->GetGameObject());
  // Drops the pointer to the destroyed villager; the other one is index 0 from now on.
  villagers.erase(villagers.begin());
  Step();
  EXPECT_EQ(entry->AssignedWorkers(), 0) << "its claim is given back";
  Lay(1, 1);  // a new fish wakes the idle villager, which takes the nearer free part
  // Two coins need both fish: the part given back and the new one, fetched in turn by the villager
  // that is left.
  ASSERT_GT(StepUntil([&] { return Tally().Coins() == 2; }), 0);
}

TEST_F(UnitBehaviourVillagerTest, AVillagerThatCannotReachItsFishGivesItsClaimBack) {
  const auto entry = Lay(2, 4);
  ASSERT_NE(entry, nullptr);
  // The fish is moved before any villager exists, so the claim is made on a fish that already lies
  // out of reach.
  entry->fish->GetTransform().SetPosition({60, 0, 0});  // swept off the walkable square
  MakeVillagers(1);
  UnitBehaviourVillager& v = *villagers.front();
  ASSERT_GT(StepUntil([&] { return Tally().GiveUps() == 1; }, 60 * 20), 0) << "it set out and gave up";
  EXPECT_TRUE(v.IsIdle());
  EXPECT_EQ(v.FishGoingFor(), nullptr);
  EXPECT_EQ(entry->AssignedWorkers(), 0);
  // Claiming changes the entry, so this comes after the worker count is checked. Two claims in a
  // row succeed only if neither part is still held.
  EXPECT_TRUE(beach->ClaimPart(entry) && beach->ClaimPart(entry)) << "both parts are free for others";
  EXPECT_THAT(log.Texts(LogLevel::Warning), testing::Contains(testing::HasSubstr("'Villager 1' cannot reach 'Fish'")));
}

TEST_F(UnitBehaviourVillagerTest, AFishThatGivesNoPartSendsItsVillagerBackIdleWithoutItsClaim) {
  MakeVillagers(1);
  UnitBehaviourVillager& v = *villagers.front();
  // Without the pool controller the beach can still lay a fish and take a claim, but has no part
  // to hand over when the villager arrives.
  beach->poolController = nullptr;
  const auto entry = Lay(1, 4);
  ASSERT_EQ(v.CurrentState(), State::ToFish);
  ASSERT_GT(StepUntil([&] { return v.IsIdle(); }), 0);
  EXPECT_EQ(entry->AssignedWorkers(), 0);
  EXPECT_TRUE(entry->HasUnclaimedPart()) << "left for a beach that can hand it out";
  EXPECT_EQ(v._carrier->CarriedObject(), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(UnitBehaviourVillagerTest, AVillagerWhoseFishIsGoneTurnsToTheNextOne) {
  MakeVillagers(1);
  UnitBehaviourVillager& v = *villagers.front();
  const auto gone = Lay(1, 4);
  ASSERT_EQ(v.FishGoingFor(), gone);
  const auto next = Lay(1, 3);
  ASSERT_EQ(v.FishGoingFor(), gone) << "busy, it keeps to the first";
  // Only the fish object goes; the test still holds the entry, and the villager must notice that
  // its fish is gone.
  engine::Destroy(gone->fish->GetGameObject());
  Step(2);
  EXPECT_EQ(v.FishGoingFor(), next);
  EXPECT_EQ(next->AssignedWorkers(), 1);
  ASSERT_GT(StepUntil([&] { return Tally().Coins() == 1; }), 0);
  Step(30);
  // The lost fish was worth 4, and nothing of it may turn up here.
  EXPECT_EQ(PileProfits(), (std::vector<int>{3}));
}

// One row per set of absent components: `limbs` says which the villager gets, `lacks` how the
// warning lists the others.
struct Missing {
  const char* name;
  beachtest::Limbs limbs;
  const char* lacks;
};

void PrintTo(const Missing& m, std::ostream* os) { *os << m.name; }

class VillagerMissingPartTest : public UnitBehaviourVillagerTest, public testing::WithParamInterface<Missing> {};

TEST_P(VillagerMissingPartTest, IsWarnedOnceByNameAndStaysIdleWhileFishLie) {
  // Made directly and not through MakeVillagers, which has no way to leave a component out.
  UnitBehaviourVillager& v = MakeVillager({0, 0, 8}, {0, 0, 12}, 1, GetParam().limbs);
  Step();
  EXPECT_TRUE(v.IsInert());
  const auto entry = Lay(2, 4);
  ASSERT_NE(entry, nullptr);
  // Two seconds with a fish in reach, to show that it neither starts late nor repeats its warning.
  Step(120);
  EXPECT_EQ(v.CurrentState(), State::Idle);
  EXPECT_EQ(entry->AssignedWorkers(), 0) << "it claims nothing it could not fetch";
  // Compares the whole list, so it fixes both the exact wording and the count of one.
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{std::string("Villager 'Villager 1' lacks its ") + GetParam().lacks +
                                      ": add it next to the villager; until then it stays idle"}));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

INSTANTIATE_TEST_SUITE_P(
    Table, VillagerMissingPartTest,
    testing::Values(Missing{"Carrier", {.mover = true, .carrier = false}, "UnitCarryComponent"},
                    Missing{"Mover", {.mover = false, .carrier = true}, "UnitMovementComponent"},
                    Missing{"Both", {.mover = false, .carrier = false},
                            "UnitMovementComponent and UnitCarryComponent"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitBehaviourVillagerTest, TheTornadoSweepsThePileAndEachCoinPaysTimesTheIncome) {
  MakeVillagers(3);
  SetLevel(capturetest::UpgradeKeys::Income, 2);  // × 1.5
  // The parts are worth 3, 3 and 4. Income is applied and rounded per coin, so the sweep pays 14,
  // not the 15 that 10 × 1.5 would give.
  Lay(3, 10);
  ASSERT_GT(StepUntil([&] { return Tally().Coins() == 3; }), 0);
  Step(30);
  // Read once the coins have landed and before the hurricane moves, so the difference is the
  // sweep's payment alone.
  const int before = resources->DefaultValue();
  hurricane->GetTransform().SetPosition(pile->GetTransform().Position());
  ASSERT_GT(StepUntil([&] { return pile->TotalGold() == 0; }, 600), 0);
  // 3 × 1.5 = 4.5 → 4 twice, 4 × 1.5 = 6: rounded half to even.
  EXPECT_EQ(resources->DefaultValue() - before, 4 + 4 + 6);
}

}  // namespace
