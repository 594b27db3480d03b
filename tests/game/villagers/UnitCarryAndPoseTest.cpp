// Carrying (the attach point, its events) and how the animation parameters and the walk
// pose follow a unit's movement and load; a unit without an animator works all the same.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include "UnitFixture.h"
#include "game/villagers/UnitWalkPose.h"

namespace {

using engine::LogLevel;
using ToolsAndMechanics::Units::UnitWalkPose;
using unittest::Unit;
using unittest::UnitTest;

// One unit with an animator, and a record of its carrier's start and end events. Tests call Carry
// and UnCarry directly, without a villager behind them, and compare the record with what the
// animator shows.
class UnitCarryTest : public UnitTest {
 protected:
  UnitCarryTest() {
    Level();
    unit = MakeUnit({-6, 0, -6});
    // Subscribed before the first frame, so an event raised while the unit starts would show up in
    // the record as well.
    unit.carrier->onCarryStart.Subscribe([this] { events.push_back("start"); });
    unit.carrier->onCarryEnd.Subscribe([this] { events.push_back("end"); });
    Step();
  }
  // Placed well away from the unit at (-6, 0, -6), so a load found at the hands was really moved
  // there.
  engine::Transform& Load(const char* name) {
    auto& go = engine::GameObject::Create(name);
    go.GetTransform().SetPosition({3, 0, 3});
    return go.GetTransform();
  }

  Unit unit;
  std::vector<std::string> events;
};

TEST_F(UnitCarryTest, SnapsTheLoadToTheAttachPointAndParentsItThere) {
  engine::Transform& part = Load("Part");
  unit.carrier->Carry(&part);
  // Parent and position are checked apart: a load can be parented to the hands and still keep its
  // old place in the world.
  EXPECT_EQ(part.Parent(), unit.hands);
  EXPECT_LT(glm::distance(part.Position(), unit.hands->Position()), 1e-5f);
  EXPECT_EQ(unit.carrier->CarriedObject(), &part);
  EXPECT_TRUE(unit.animator->GetBool("IsCarrying"));
}

// One row is a script of calls and the events it must raise, in order.
struct CarrySteps {
  const char* name;
  std::vector<int> steps;  // 1: carry the first load, 2: carry the second, 0: uncarry, -1: carry nothing
  std::vector<std::string> events;
  bool carryingAtEnd;
};

void PrintTo(const CarrySteps& c, std::ostream* os) { *os << c.name; }

class UnitCarryEventsTest : public UnitCarryTest, public testing::WithParamInterface<CarrySteps> {};

// Events belong to the change between empty and loaded hands, not to the calls. A second Carry
// while loaded swaps the object without a word, and UnCarry with empty hands does nothing.
TEST_P(UnitCarryEventsTest, RaisesStartAndEndOnlyWhenCarryingBeginsOrEnds) {
  engine::Transform& first = Load("Part");
  engine::Transform& second = Load("Coin");
  for (int step : GetParam().steps) {
    if (step == 1) unit.carrier->Carry(&first);
    if (step == 2) unit.carrier->Carry(&second);
    if (step == 0) unit.carrier->UnCarry();
    if (step == -1) unit.carrier->Carry(nullptr);
  }
  EXPECT_EQ(events, GetParam().events);
  EXPECT_EQ(unit.animator->GetBool("IsCarrying"), GetParam().carryingAtEnd);
}

// In the last row the first -1 acts as a drop and raises "end"; the second finds the hands empty
// and adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, UnitCarryEventsTest,
    testing::Values(CarrySteps{"CarryThenDrop", {1, 0}, {"start", "end"}, false},
                    CarrySteps{"SwapLoadsQuietly", {1, 2}, {"start"}, true},
                    CarrySteps{"SwapThenDrop", {1, 2, 0}, {"start", "end"}, false},
                    CarrySteps{"DropNothing", {0, 0}, {}, false},
                    CarrySteps{"CarryNothingIsADrop", {1, -1, -1}, {"start", "end"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// UnCarry forgets the load but leaves it parented to the hands, so whoever takes it next has to
// reparent it, or it keeps moving with the unit.
TEST_F(UnitCarryTest, AnUncarriedLoadStaysWhereItHangsUntilItsNextUserMovesIt) {
  engine::Transform& part = Load("Part");
  unit.carrier->Carry(&part);
  unit.carrier->UnCarry();
  EXPECT_EQ(part.Parent(), unit.hands);
  EXPECT_EQ(unit.carrier->CarriedObject(), nullptr);
}

TEST_F(UnitCarryTest, AUnitWithoutAnAnimatorWalksCarriesAndStopsQuietly) {
  // The `false` leaves the animator out. This is a second unit beside the fixture's own.
  Unit bare = MakeUnit({6, 0, -6}, false, "Bare");
  engine::Transform& home = MakeTarget({6, 0, 6});
  engine::Transform& part = Load("Part");
  bare.mover->MoveTo(&home);
  bare.carrier->Carry(&part);
  // The load is picked up after the walk has begun, so walking and carrying overlap for the whole
  // way.
  ASSERT_GT(StepUntil([&] { return !bare.mover->IsWalking(); }), 0);
  bare.carrier->UnCarry();
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << testing::PrintToString(log.Texts(LogLevel::Warning));
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << testing::PrintToString(log.Texts(LogLevel::Error));
}

// A figure: body with two arms hanging from the shoulders, two legs hanging from the hips.
class UnitPoseTest : public UnitCarryTest {
 protected:
  // Arms hang from the body and legs from the root, so bobbing the body lifts the arms but not the
  // hips. At rest the shoulders are at 0.6 + 0.4 = 1.0 and the hands at 0.6; the hips are at 0.5
  // and the feet at 0.
  UnitPoseTest() {
    engine::Transform& root = unit.go->GetTransform();
    body = &Limb(root, "Body", {0, 0.6f, 0});
    legLeft = &Limb(root, "LegL", {-0.1f, 0.5f, 0});
    legRight = &Limb(root, "LegR", {0.1f, 0.5f, 0});
    armLeft = &Limb(*body, "ArmL", {-0.2f, 0.4f, 0});
    armRight = &Limb(*body, "ArmR", {0.2f, 0.4f, 0});
    handLeft = &Limb(*armLeft, "HandL", {0, -0.4f, 0});
    footLeft = &Limb(*legLeft, "FootL", {0, -0.5f, 0});
    pose = &unit.go->AddComponent<UnitWalkPose>();
    pose->_body = body;
    pose->_legLeft = legLeft;
    pose->_legRight = legRight;
    pose->_armLeft = armLeft;
    pose->_armRight = armRight;
    Step();
  }
  // Parented without keeping the world position, then placed by its offset from the parent's
  // joint.
  static engine::Transform& Limb(engine::Transform& parent, const char* name, const glm::vec3& at) {
    auto& go = engine::GameObject::Create(name);
    go.GetTransform().SetParent(&parent, false);
    go.GetTransform().SetLocalPosition(at);
    return go.GetTransform();
  }
  // Measures in the space of `in`, where axis 0 is x, 1 is y and 2 is z. Taken relative to the
  // unit, its own walking and turning drop out and only the limb's motion is left.
  float Local(const engine::Transform& t, const engine::Transform& in, int axis) const {
    return in.InverseTransformPoint(t.Position())[axis];
  }

  UnitWalkPose* pose = nullptr;
  engine::Transform *body, *legLeft, *legRight, *armLeft, *armRight, *handLeft, *footLeft;
};

TEST_F(UnitPoseTest, WalkingBobsTheBodyAndSwingsTheLegsBothWays) {
  engine::Transform& target = MakeTarget({6, 0, 6});
  unit.mover->MoveTo(&target);
  // The start values lie beyond the 0.5 a foot can swing from its hip, so the first sample
  // replaces both limits.
  float lowest = 1.0f, highest = -1.0f, bodyTop = 0.0f;
  // 90 frames are 1.5 s of a walk about 17 long, so the samples are taken while the unit is under
  // way.
  for (int i = 0; i < 90; ++i) {
    Step();
    const float swing = Local(*footLeft, unit.go->GetTransform(), 2);  // forward of the hip
    lowest = std::min(lowest, swing);
    highest = std::max(highest, swing);
    bodyTop = std::max(bodyTop, body->LocalPosition().y);
  }
  // With a leg of 0.5, a foot 0.15 forward means a swing of about 17 degrees, since 0.15 / 0.5 =
  // 0.3 is its sine.
  EXPECT_GT(highest, 0.15f);
  EXPECT_LT(lowest, -0.15f);
  EXPECT_GT(bodyTop, 0.6f + 0.5f * pose->_bobHeight);
  ASSERT_GT(StepUntil([&] { return !unit.mover->IsWalking(); }), 0);
  // The pose fades out after the walk ends; a second is enough for the weight to reach exactly 0,
  // which the next check compares without tolerance.
  Step(60);
  EXPECT_EQ(pose->WalkWeight(), 0.0f);
  EXPECT_NEAR(Local(*footLeft, unit.go->GetTransform(), 2), 0.0f, 1e-4f) << "standing, the legs hang straight";
  EXPECT_NEAR(body->LocalPosition().y, 0.6f, 1e-5f);
}

TEST_F(UnitPoseTest, CarryingHoldsTheArmsUpOverTheHeadUntilTheLoadIsGone) {
  // Read while the unit stands still, so no bob shifts the height the hands are compared with.
  const float shoulder = armLeft->Position().y;
  EXPECT_LT(handLeft->Position().y, shoulder) << "hanging at first";
  engine::Transform& part = Load("Part");
  unit.carrier->Carry(&part);
  Step(60);
  EXPECT_EQ(pose->CarryWeight(), 1.0f);
  // The arm is 0.4 long, so 0.35 above the shoulder means nearly upright; the same margin below it
  // means hanging again.
  EXPECT_GT(handLeft->Position().y, shoulder + 0.35f) << "raised over the head";
  unit.carrier->UnCarry();
  Step(60);
  EXPECT_LT(handLeft->Position().y, shoulder - 0.35f);
}

TEST_F(UnitPoseTest, AnAnimatorAuthoredWithoutTheParametersGetsThem) {
  auto& figure = engine::GameObject::Create("Crab");
  auto& animator = figure.AddComponent<engine::Animator>();
  // Neither limbs nor animator parameters are set up here: the pose has to add the parameters and
  // stay quiet about the missing limbs.
  figure.AddComponent<UnitWalkPose>();
  Step(2);
  EXPECT_TRUE(animator.HasParameter("IsWalking"));
  EXPECT_TRUE(animator.HasParameter("IsCarrying"));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

}  // namespace
