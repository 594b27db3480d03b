// Walking a unit to its target: arrival by distance and by trigger contact, where it aims
// for a target with a collider, its start and end events, and walks that cannot end.
#include <string>

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include "UnitFixture.h"

namespace {

using engine::LogLevel;
using unittest::kQuietLayer;
using unittest::kTargetLayer;
using unittest::Unit;
using unittest::UnitTest;
using Callback = unittest::UnitMovementComponent::Callback;

// Each test starts from one unit standing at (-6, 0, -6) on the finished level, one frame old,
// with counters hooked to three events of its mover. What a walk did is read from those counters,
// the agent and the animator.
class UnitMovementTest : public UnitTest {
 protected:
  UnitMovementTest() {
    Level();
    unit = MakeUnit({-6, 0, -6});
    unit.mover->onMovementStart.Subscribe([this] { ++starts; });
    unit.mover->onMovementEnd.Subscribe([this] { ++ends; });
    unit.mover->onTargetUnreachable.Subscribe([this] { ++unreachable; });
    Step();
  }
  // The callback keeps a reference, so the counter must outlive every frame in which the walk may
  // still call it.
  Callback Count(int& calls) {
    return Callback::Lambda([&calls] { ++calls; });
  }

  Unit unit;
  int starts = 0;
  int ends = 0;
  int unreachable = 0;
};

TEST_F(UnitMovementTest, ArrivesByDistanceStopsAndRaisesEachEventOnce) {
  engine::Transform& target = MakeTarget({6, 0, 6});
  unit.mover->MoveTo(&target);
  EXPECT_EQ(starts, 1);
  ASSERT_GT(StepUntil([&] { return !unit.mover->IsWalking(); }), 0);
  EXPECT_LT(glm::distance(unit.Position(), target.Position()), unit.mover->_reachOffset);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(unit.agent->IsStopped());
  EXPECT_FALSE(unit.animator->GetBool("IsWalking"));
  EXPECT_EQ(unreachable, 0);
}

TEST_F(UnitMovementTest, ANewTargetWhileWalkingReplacesTargetAndCallbackWithoutEvents) {
  engine::Transform& first = MakeTarget({6, 0, 6}, false, kTargetLayer, "First");
  engine::Transform& second = MakeTarget({6, 0, -6}, false, kTargetLayer, "Second");
  int firstCalls = 0;
  int secondCalls = 0;
  unit.mover->MoveTo(&first, Count(firstCalls));
  // Ten frames leave the unit under way, so the second MoveTo meets a running walk and must not
  // raise a second start.
  Step(10);
  unit.mover->MoveTo(&second, Count(secondCalls));
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(unit.animator->GetBool("IsWalking")) << "the walk goes on";
  ASSERT_GT(StepUntil([&] { return secondCalls > 0; }), 0);
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(ends, 0) << "a callback was given: it decides what comes next";
  EXPECT_LT(glm::distance(unit.Position(), second.Position()), unit.mover->_reachOffset);
}

TEST_F(UnitMovementTest, ACallbackThatGivesNoNewTargetRunsEveryFrameInReach) {
  engine::Transform& target = MakeTarget({-5, 0, -6});
  int calls = 0;
  unit.mover->MoveTo(&target, Count(calls));
  ASSERT_GT(StepUntil([&] { return calls > 0; }), 0);
  Step(5);
  // One call ended StepUntil, and each of the five frames after it adds one: 1 + 5 = 6.
  EXPECT_EQ(calls, 6);
}

struct Approach {
  const char* name;
  int targetLayer;
  float expectedX;  // where the agent is sent, for a unit west of a 2 m box centred at x = 6
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case;
// without it the struct would be shown as raw bytes.
void PrintTo(const Approach& a, std::ostream* os) { *os << a.name; }

class UnitApproachTest : public UnitMovementTest, public testing::WithParamInterface<Approach> {};

TEST_P(UnitApproachTest, AimsAtTheColliderSurfaceOnlyWhenTheLayersCollide) {
  // On the box's own z the unit faces it straight along x, so the nearest point is on the west
  // face and x alone tells surface from pivot.
  unit.go->GetTransform().SetPosition({-6, 0, 0});
  Step();
  engine::Transform& target = MakeTarget({6, 0, 0}, true, GetParam().targetLayer);
  unit.mover->MoveTo(&target);
  // The west face lies at 6 - 1 = 5 and the pivot at 6; a tolerance of 0.15 allows a slightly
  // shifted destination but cannot confuse the two.
  EXPECT_NEAR(unit.agent->Destination().x, GetParam().expectedX, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Table, UnitApproachTest,
                         testing::Values(Approach{"CollidingLayerAtItsSurface", kTargetLayer, 5.0f},
                                         Approach{"QuietLayerAtItsPivot", kQuietLayer, 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Contact {
  const char* name;
  bool active;
  bool arrives;
};

void PrintTo(const Contact& c, std::ostream* os) { *os << c.name; }

class UnitContactTest : public UnitMovementTest, public testing::WithParamInterface<Contact> {};

TEST_P(UnitContactTest, TriggerContactWithTheTargetOrItsPartsCountsOnlyWhileActive) {
  // The target's pivot is high above the ground, out of reach: only a contact with its
  // part on the ground can end the walk.
  engine::Transform& target = MakeTarget({6, 5, 6});
  auto& part = engine::GameObject::Create("Part");
  part.SetLayer(kTargetLayer);
  part.GetTransform().SetParent(&target, false);
  // 5 - 5 = 0 puts the part's centre at ground height, so its 1 m box reaches from 5.5 to 6.5 in x
  // and z and overlaps the unit's 0.4 m ball at (6, 0, 6).
  part.GetTransform().SetLocalPosition({0, -5, 0});
  auto& box = part.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {1, 1, 1};
  int calls = 0;
  unit.mover->MoveTo(&target, Count(calls));
  // Switched off only after MoveTo, so both cases have been given the same walk and differ only in
  // how the contact is handled.
  if (!GetParam().active) unit.mover->SetActive(false);
  Step(2);
  unit.go->GetTransform().SetPosition({6, 0, 6});  // put into the part by hand
  Step(3);
  EXPECT_EQ(calls > 0, GetParam().arrives);
}

INSTANTIATE_TEST_SUITE_P(Table, UnitContactTest,
                         testing::Values(Contact{"Active", true, true}, Contact{"Inactive", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitMovementTest, AnInactiveUnitStillArrivesByDistance) {
  // The target is 0.5 m away and its box, from z = -6.5 to -4.5, already holds the unit. Contacts
  // do not count for an inactive mover, so the one call must come from the distance check.
  engine::Transform& target = MakeTarget({-6, 0, -5.5f}, true);
  unit.mover->SetActive(false);
  EXPECT_FALSE(unit.agent->Enabled());
  int calls = 0;
  unit.mover->MoveTo(&target, Count(calls));
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(UnitMovementTest, AMissingTargetIsAStop) {
  engine::Transform& target = MakeTarget({6, 0, 6});
  unit.mover->MoveTo(&target);
  Step(10);
  // A null target ends the walk within the call itself: the end event is counted before any
  // further frame.
  unit.mover->MoveTo(nullptr);
  EXPECT_FALSE(unit.mover->IsWalking());
  EXPECT_EQ(ends, 1);
  unit.mover->Stop();
  EXPECT_EQ(ends, 1) << "stopping a standing unit raises nothing";
}

struct Unreachable {
  const char* name;
  glm::vec3 target;
  bool walledIn;
  const char* reason;
};

void PrintTo(const Unreachable& u, std::ostream* os) { *os << u.name; }

// Built on UnitTest, not on UnitMovementTest, whose constructor already lays out its own level;
// here the grounds and walls must come first.
class UnitUnreachableTest : public UnitTest, public testing::WithParamInterface<Unreachable> {};

TEST_P(UnitUnreachableTest, IsWarnedOnceNamingUnitAndTargetAndReportedNotWaitedOn) {
  Ground();
  Plane({40, 0, 0}, 6, 6, "Far Ground");  // walkable, but no way leads there
  if (GetParam().walledIn) {
    // Four walls round the north-east corner of the ground.
    Box({6, 1, 4}, {8, 2, 0.4f});
    // The first wall runs along z = 4 from x = 2 to 10, this one along x = 4 from z = 2 to 10.
    // They cross at (4, 4) and reach the ground's edges, which cuts off the corner holding the
    // target at (8, 0, 8).
    Box({4, 1, 6}, {0.4f, 2, 8});
  }
  Surface();
  Step();
  Unit u = MakeUnit({-6, 0, -6}, true, "Villager 3");
  int unreachable = 0;
  u.mover->onTargetUnreachable.Subscribe([&] { ++unreachable; });
  engine::Transform& target = MakeTarget(GetParam().target, false, kTargetLayer, "Home 3");
  u.mover->MoveTo(&target);
  ASSERT_GT(StepUntil([&] { return unreachable > 0; }, 60 * 20), 0) << "a walk that cannot end is given up";
  // In these 600 further frames a mover that tried again by itself would show up as a second
  // report.
  Step(600);
  EXPECT_EQ(unreachable, 1);
  const auto warnings = log.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], testing::HasSubstr("'Villager 3' cannot reach 'Home 3'"));
  EXPECT_THAT(u.mover->UnreachableReason(), testing::HasSubstr(GetParam().reason));

  // Sent there again, it gives up again, without a second warning.
  u.mover->MoveTo(&target);
  ASSERT_GT(StepUntil([&] { return unreachable > 1; }, 60 * 20), 0);
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

// The ground under the target decides the reason: at x = 25 there is none, while at x = 40 and in
// the corner it exists but cannot be reached, so those two expect the same text.
INSTANTIATE_TEST_SUITE_P(
    Table, UnitUnreachableTest,
    testing::Values(Unreachable{"FarOffTheMesh", {25, 0, 0}, false, "no walkable point"},
                    Unreachable{"OnGroundNoWayLeadsTo", {40, 0, 0}, false, "walkable ground ends"},
                    Unreachable{"WalledIn", {8, 0, 8}, true, "walkable ground ends"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
