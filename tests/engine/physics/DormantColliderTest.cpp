// Colliders on layers that collide with nothing leave the contact search and come back
// when their layer (or the matrix) changes: their contacts end and start again as if they
// had never left, and queries still find them where they are. Also: pairs of static
// colliders never touch, and two colliders that move into each other meet once.
#include "PhysicsFixture.h"

namespace {

using physics_test::Events;
using physics_test::PhysicsTest;

constexpr int kCaught = 10;  // collides with nothing while the case says so
constexpr int kOther = 11;   // collides with nothing but itself

class DormantTest : public PhysicsTest {
 protected:
  DormantTest() {
    for (int layer = 0; layer < 32; ++layer) World().SetLayerCollision(kCaught, layer, false);
    for (int layer = 0; layer < 32; ++layer) World().SetLayerCollision(kOther, layer, layer == kOther);
  }
};

struct WakeCase {
  const char* name;
  // Puts the ball to sleep (asleep true) or wakes it again.
  void (*sleep)(engine::PhysicsWorld& world, engine::Collider& ball, bool asleep);
  bool dormant;  // the world stops looking at it while it sleeps
};

class LayerWithNoPartners : public DormantTest, public ::testing::WithParamInterface<WakeCase> {};

// The ball sleeps in zone A, is carried into zone B and wakes there: it leaves A, enters B,
// and neither zone hears anything while it sleeps.
TEST_P(LayerWithNoPartners, EndsContactsAndStartsThemWhereItWakes) {
  auto& zoneA = Box("zoneA", {0, 0, 0}, {2, 2, 2}, true);
  auto& zoneB = Box("zoneB", {10, 0, 0}, {2, 2, 2}, true);
  auto& ball = Sphere("ball", {0, 0, 0}, 0.5f);
  auto& logA = Log(zoneA);
  auto& logB = Log(zoneB);
  Step();
  ASSERT_EQ(logA.events, (Events{"enter ball"}));

  GetParam().sleep(World(), ball, true);
  Step();
  EXPECT_EQ(World().DormantColliderCount(), GetParam().dormant ? 1u : 0u);
  EXPECT_EQ(logA.events, (Events{"enter ball", "exit ball"}));
  EXPECT_EQ(World().ContactCount(), 0u);

  for (float x : {3.0f, 6.0f, 10.0f}) {
    ball.GetTransform().SetPosition({x, 0, 0});
    Step();
  }
  EXPECT_TRUE(logB.events.empty());

  GetParam().sleep(World(), ball, false);
  Step();
  EXPECT_EQ(World().DormantColliderCount(), 0u);
  EXPECT_EQ(logA.events, (Events{"enter ball", "exit ball"}));
  EXPECT_EQ(logB.events, (Events{"enter ball"}));
  EXPECT_TRUE(World().InContact(zoneB, ball));

  ball.GetTransform().SetPosition({20, 0, 0});
  Step();
  EXPECT_EQ(logB.events, (Events{"enter ball", "exit ball"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LayerWithNoPartners,
    ::testing::Values(WakeCase{"ObjectChangesLayer",
                               [](engine::PhysicsWorld&, engine::Collider& ball, bool asleep) {
                                 ball.GetGameObject().SetLayer(asleep ? kCaught : 0);
                               },
                               true},
                      WakeCase{"MatrixChanges",
                               [](engine::PhysicsWorld& world, engine::Collider& ball, bool asleep) {
                                 ball.GetGameObject().SetLayer(kCaught);
                                 world.SetLayerCollision(kCaught, 0, !asleep);
                               },
                               true},
                      WakeCase{"ToALayerThatOnlyMeetsItself",
                               [](engine::PhysicsWorld&, engine::Collider& ball, bool asleep) {
                                 ball.GetGameObject().SetLayer(asleep ? kOther : 0);
                               },
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DormantTest, ASleepingTriggerWakesIntoWhatItOverlaps) {
  auto& ball = Sphere("ball", {0, 0, 0}, 0.5f, true, kCaught);
  auto& log = Log(ball);
  Box("wall", {0, 0, 0}, {2, 2, 2});
  Step();
  EXPECT_TRUE(log.events.empty());
  ball.GetGameObject().SetLayer(0);
  Step();
  EXPECT_EQ(log.events, (Events{"enter wall"}));
}

TEST_F(DormantTest, QueriesFindASleepingColliderWhereItIsNow) {
  auto& ball = Sphere("ball", {0, 0, 0}, 0.5f, false, kCaught);
  Step();
  ball.GetTransform().SetPosition({5, 0, 0});
  Step();
  const engine::LayerMask caught{1u << kCaught};
  const auto hit = engine::Physics::Raycast({0, 5, 0}, {1, -1, 0}, 20.0f, caught);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, &ball);
  EXPECT_EQ(engine::Physics::OverlapSphere({5, 0, 0}, 0.1f, caught), (std::vector<engine::Collider*>{&ball}));
  EXPECT_TRUE(engine::Physics::OverlapSphere({0, 0, 0}, 0.1f, caught).empty());
  // A mask without its layer never sees it.
  EXPECT_FALSE(engine::Physics::Raycast({0, 5, 0}, {1, -1, 0}, 20.0f, engine::LayerMask{1u}).has_value());
}

TEST_F(PhysicsTest, TwoStaticCollidersNeverTouch) {
  auto& first = Box("first", {0, 0, 0}, {2, 2, 2}, true);
  first.isStatic = true;
  first.ApplyChanges();
  auto& second = Box("second", {0.5f, 0, 0}, {2, 2, 2}, true);
  second.isStatic = true;
  second.ApplyChanges();
  auto& log = Log(first);
  Step(2);
  EXPECT_TRUE(log.events.empty());
  // One that moves again meets the other.
  second.isStatic = false;
  second.ApplyChanges();
  Step();
  EXPECT_EQ(log.events, (Events{"enter second"}));
}

TEST_F(PhysicsTest, TwoCollidersThatMoveIntoEachOtherMeetOnce) {
  auto& left = Sphere("left", {-5, 0, 0}, 0.5f, true);
  auto& right = Sphere("right", {5, 0, 0}, 0.5f, true);
  auto& leftLog = Log(left);
  auto& rightLog = Log(right);
  Step();
  left.GetTransform().SetPosition({-0.2f, 0, 0});
  right.GetTransform().SetPosition({0.2f, 0, 0});
  Step();
  EXPECT_EQ(leftLog.events, (Events{"enter right"}));
  EXPECT_EQ(rightLog.events, (Events{"enter left"}));
  EXPECT_EQ(World().ContactCount(), 1u);
  // Both move a little and stay together: nothing new.
  left.GetTransform().SetPosition({-0.1f, 0, 0});
  right.GetTransform().SetPosition({0.1f, 0, 0});
  Step();
  EXPECT_EQ(leftLog.events.size(), 1u);
  left.GetTransform().SetPosition({-5, 0, 0});
  right.GetTransform().SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(leftLog.events, (Events{"enter right", "exit right"}));
  EXPECT_EQ(rightLog.events, (Events{"enter left", "exit left"}));
}

}  // namespace
