// Trigger contacts of the collision world: which pairs report, enter/exit on every
// component of both objects, the activation rules, callbacks that change the scene, and
// how moved, scaled, resized and re-layered colliders are picked up.
#include <memory>

#include "PhysicsFixture.h"

namespace {

using physics_test::Events;
using physics_test::PhysicsTest;
using physics_test::TriggerLog;

// Zones in these tests are centred on the origin, and 10 m away is clear of them all, so moving a
// ball between these two points starts or ends a contact.
constexpr glm::vec3 kFar{10.0f, 0.0f, 0.0f};
constexpr glm::vec3 kInside{0.0f, 0.0f, 0.0f};

// A second listener on the same object, to see that every component hears the callbacks.
class EnterCounter : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }
  int enters = 0;
  int exits = 0;
};

TEST_F(PhysicsTest, EnterAndExitReachEveryComponentOfBothObjects) {
  auto& zone = Box("zone", kInside, {2, 2, 2}, true);
  auto& ball = Sphere("ball", kFar, 0.5f);
  auto& zoneLog = Log(zone);
  auto& ballLog = Log(ball);
  // The ball carries two listeners, so a callback delivered only to an object's first component
  // would be noticed.
  auto& ballCounter = ball.GetGameObject().AddComponent<EnterCounter>();
  // A first step with the pair apart sets the starting state: the enter seen later must come from
  // the move.
  Step();
  EXPECT_TRUE(zoneLog.events.empty());

  ball.GetTransform().SetPosition({0.5f, 0, 0});
  Step();
  EXPECT_EQ(zoneLog.events, (Events{"enter ball"}));
  EXPECT_EQ(ballLog.events, (Events{"enter zone"}));
  EXPECT_EQ(ballCounter.enters, 1);
  EXPECT_TRUE(World().InContact(zone, ball));

  // Staying inside, even while moving, reports nothing new.
  ball.GetTransform().SetPosition({-0.5f, 0, 0});
  // Three steps, so an enter repeated on a later frame would show up as well.
  Step(3);
  EXPECT_EQ(zoneLog.events.size(), 1u);

  ball.GetTransform().SetPosition(kFar);
  Step();
  EXPECT_EQ(zoneLog.events, (Events{"enter ball", "exit ball"}));
  EXPECT_EQ(ballLog.events, (Events{"enter zone", "exit zone"}));
  EXPECT_EQ(ballCounter.exits, 1);
  // The contact must be gone from the world's own records too, not just reported as ended.
  EXPECT_EQ(World().ContactCount(), 0u);
}

// A pair of colliders and whether both sides should hear of their contact.
struct PairCase {
  const char* name;
  bool firstIsTrigger;
  bool secondIsTrigger;
  bool layersCollide;
  bool reports;
};

class PairRules : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRules, OnlyTriggerPairsOnCollidingLayersReport) {
  const PairCase& c = GetParam();
  constexpr int kLayerA = 8;
  constexpr int kLayerB = 11;
  // Set before the colliders exist, so the pair never meets under another rule.
  World().SetLayerCollision(kLayerA, kLayerB, c.layersCollide);
  auto& first = Sphere("first", kInside, 1.0f, c.firstIsTrigger, kLayerA);
  auto& second = Sphere("second", kFar, 1.0f, c.secondIsTrigger, kLayerB);
  auto& firstLog = Log(first);
  auto& secondLog = Log(second);
  Step();
  // Two radii of 1 add up to 2, so centres 1.5 apart overlap.
  second.GetTransform().SetPosition({1.5f, 0, 0});
  Step();
  second.GetTransform().SetPosition(kFar);
  Step();
  // Reports are symmetric: both objects hear enter and exit, whichever one is the trigger, or
  // neither hears a thing.
  const Events expectedFirst = c.reports ? Events{"enter second", "exit second"} : Events{};
  const Events expectedSecond = c.reports ? Events{"enter first", "exit first"} : Events{};
  EXPECT_EQ(firstLog.events, expectedFirst);
  EXPECT_EQ(secondLog.events, expectedSecond);
}

// One trigger is enough, on either side, and two also work. In the last case the layer rule wins
// over the trigger flag.
INSTANTIATE_TEST_SUITE_P(Physics, PairRules,
                         ::testing::Values(PairCase{"TriggerAndSolid", true, false, true, true},
                                           PairCase{"SolidAndTrigger", false, true, true, true},
                                           PairCase{"TwoTriggers", true, true, true, true},
                                           PairCase{"TwoSolids", false, false, true, false},
                                           PairCase{"LayersThatDoNotCollide", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CollidersOfOneObjectNeverTouchEachOther) {
  auto& zone = Box("zone", kInside, {2, 2, 2}, true);
  // The sphere sits wholly inside the trigger box, so only their shared object keeps the pair from
  // reporting.
  auto& inner = zone.GetGameObject().AddComponent<engine::SphereCollider>();
  inner.radius = 0.5f;
  auto& log = Log(zone);
  Step(2);
  EXPECT_TRUE(log.events.empty());
}

// A way to take one side out of the world (on is false) and bring it back (on is true). Lambdas
// without captures convert to this plain function pointer.
struct EndCase {
  const char* name;
  void (*end)(engine::Collider& zone, engine::Collider& ball, bool on);
};

class ContactEnd : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

// Leaving the world ends a contact silently; coming back inside starts it afresh.
TEST_P(ContactEnd, EndsWithoutExitAndComesBackWithEnter) {
  auto& parent = engine::GameObject::Create("parent");
  auto& zone = Box("zone", kInside, {2, 2, 2}, true);
  auto& ball = Sphere("ball", kInside, 0.5f);
  // The parent matters to the DeactivateParent case; for the others it is merely there.
  ball.GetTransform().SetParent(&parent.GetTransform());
  auto& zoneLog = Log(zone);
  auto& ballLog = Log(ball);
  Step();
  ASSERT_EQ(zoneLog.events, (Events{"enter ball"}));

  GetParam().end(zone, ball, false);
  // Two steps, so an exit that came a frame late would be caught.
  Step(2);
  EXPECT_EQ(zoneLog.events, (Events{"enter ball"}));
  EXPECT_EQ(World().ContactCount(), 0u);

  GetParam().end(zone, ball, true);
  Step();
  // Two enters in a row with no exit between them: code that counts enters against exits has to
  // allow for this.
  EXPECT_EQ(zoneLog.events, (Events{"enter ball", "enter ball"}));
  EXPECT_EQ(ballLog.events, (Events{"enter zone", "enter zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ContactEnd,
    ::testing::Values(
        EndCase{"DeactivateOther", [](engine::Collider&, engine::Collider& b, bool on) { b.GetGameObject().SetActive(on); }},
        EndCase{"DeactivateTrigger", [](engine::Collider& z, engine::Collider&, bool on) { z.GetGameObject().SetActive(on); }},
        EndCase{"DisableCollider", [](engine::Collider&, engine::Collider& b, bool on) { b.SetEnabled(on); }},
        EndCase{"DeactivateParent",
                [](engine::Collider&, engine::Collider& b, bool on) {
                  // Needs the parent that the test body sets; Parent() is followed without a
                  // check.
                  b.GetTransform().Parent()->GetGameObject().SetActive(on);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DeactivatingAndReactivatingWithinOneFrameEntersAgain) {
  auto& zone = Box("zone", kInside, {2, 2, 2}, true);
  auto& ball = Sphere("ball", kInside, 0.5f);
  auto& zoneLog = Log(zone);
  Step();
  // The ball is active at both steps, so comparing only the states seen there would show no
  // change. The second enter means that switching off already dropped the contact.
  ball.GetGameObject().SetActive(false);
  ball.GetGameObject().SetActive(true);
  Step();
  EXPECT_EQ(zoneLog.events, (Events{"enter ball", "enter ball"}));
}

// Destroys its own object or the other one from inside a callback.
class Destroyer : public engine::Component {
 public:
  enum class Target { Self, Other };
  Target target = Target::Self;
  bool immediate = true;
  int* calls = nullptr;  // outlives the component
  void OnTriggerEnter(engine::Collider& other) override {
    // Counted before anything is destroyed: with Target::Self and immediate set, this component is
    // gone after DestroyImmediate, so no member may be touched from then on. The pointer must be
    // set before the first step.
    ++*calls;
    engine::GameObject& victim = target == Target::Self ? GetGameObject() : other.GetGameObject();
    if (immediate) {
      engine::DestroyImmediate(victim);
    } else {
      engine::Destroy(victim);
    }
  }
};

TEST_F(PhysicsTest, DestroyingTheTriggerInsideItsCallbackSkipsTheRest) {
  int calls = 0;
  auto& zone = Box("zone", kInside, {4, 4, 4}, true);
  // The Destroyer is added ahead of the log on the same object, so it hears the callback first.
  zone.GetGameObject().AddComponent<Destroyer>().calls = &calls;
  // A Ref notices the death of what it points to, where a plain reference would dangle.
  const engine::Ref<engine::Component> after(zone.GetGameObject().AddComponent<TriggerLog>());
  auto& a = Sphere("a", kInside, 0.5f);
  auto& b = Sphere("b", {1, 0, 0}, 0.5f);
  auto& aLog = Log(a);
  auto& bLog = Log(b);
  Step();
  // Two balls were inside, but the zone died on the first, so its callback for the second must not
  // run.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(engine::IsNull(after));
  // The zone died in its first callback. The two objects of a pair hear in no set order,
  // so one ball may have heard of the zone before; no ball hears of it after.
  EXPECT_LE(aLog.events.size() + bLog.events.size(), 1u);
  EXPECT_EQ(World().ContactCount(), 0u);
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(PhysicsTest, DestroyingTheOtherObjectInsideACallbackIsSafe) {
  int calls = 0;
  auto& zone = Box("zone", kInside, {4, 4, 4}, true);
  auto& destroyer = zone.GetGameObject().AddComponent<Destroyer>();
  destroyer.target = Destroyer::Target::Other;
  destroyer.calls = &calls;
  // Added after the Destroyer, so by its turn the ball is already gone.
  auto& zoneLog = zone.GetGameObject().AddComponent<TriggerLog>();
  // The centres lie at 0, 0.5 and 1, all inside a zone that reaches 2 from its middle. They also
  // overlap one another, but pairs of solids do not report.
  for (int i = 0; i < 3; ++i) Sphere("ball" + std::to_string(i), {0.5f * i, 0, 0}, 0.5f);
  Step();
  // Destroying one ball in the middle of delivery must not make the zone miss the remaining ones.
  EXPECT_EQ(calls, 3);
  // The second component of the zone never sees a ball that the first one destroyed.
  EXPECT_TRUE(zoneLog.events.empty());
  // Only the zone is left in the world.
  EXPECT_EQ(World().ColliderCount(), 1u);
  Step();
  EXPECT_EQ(calls, 3);
}

TEST_F(PhysicsTest, DeferredDestroyInsideACallbackEndsTheContactAtTheEndOfTheFrame) {
  int calls = 0;
  auto& zone = Box("zone", kInside, {4, 4, 4}, true);
  auto& destroyer = zone.GetGameObject().AddComponent<Destroyer>();
  destroyer.target = Destroyer::Target::Other;
  destroyer.immediate = false;
  destroyer.calls = &calls;
  auto& zoneLog = zone.GetGameObject().AddComponent<TriggerLog>();
  const engine::Ref<engine::Collider> ball(Sphere("ball", kInside, 0.5f));
  Step();
  // Still alive until the end of the frame, so the zone's second component heard of it.
  EXPECT_EQ(zoneLog.events, (Events{"enter ball"}));
  // Step runs the whole frame, including the deferred destruction at its end, so the ball is
  // already dead here.
  EXPECT_TRUE(engine::IsNull(ball));
  EXPECT_EQ(World().ContactCount(), 0u);
  Step();
  EXPECT_EQ(calls, 1);
  // The contact ended through destruction, so no exit follows.
  EXPECT_EQ(zoneLog.events, (Events{"enter ball"}));
}

// Moves the other object away when it enters.
class Repeller : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override { other.GetTransform().SetPosition(kFar); }
};

TEST_F(PhysicsTest, ACallbackThatMovesTheOtherAwayGetsItsExitNextStep) {
  auto& zone = Box("zone", kInside, {2, 2, 2}, true);
  // Added before the log, which nevertheless hears the enter: moving the ball does not cancel
  // callbacks already due, and the new pose counts from the next step.
  zone.GetGameObject().AddComponent<Repeller>();
  auto& log = Log(zone);
  Sphere("ball", kInside, 0.5f);
  Step();
  EXPECT_EQ(log.events, (Events{"enter ball"}));
  Step();
  EXPECT_EQ(log.events, (Events{"enter ball", "exit ball"}));
}

TEST_F(PhysicsTest, MovingAParentMovesItsChildsCollider) {
  auto& zone = Box("zone", kInside, {2, 2, 2}, true);
  auto& log = Log(zone);
  auto& carrier = engine::GameObject::Create("carrier");
  carrier.GetTransform().SetPosition(kFar);
  auto& ball = Sphere("ball", kFar, 0.5f);
  // Ball and carrier are both at x = 10, and the test relies on SetParent leaving the ball where
  // it is. The ball then has no offset and ends up at the origin together with its carrier.
  ball.GetTransform().SetParent(&carrier.GetTransform());
  Step();
  carrier.GetTransform().SetPosition(kInside);
  Step();
  EXPECT_EQ(log.events, (Events{"enter ball"}));
}

TEST_F(PhysicsTest, ShapesFollowTheWorldScale) {
  auto& zone = Sphere("zone", kInside, 1.0f, true);
  auto& log = Log(zone);
  Sphere("ball", {3.6f, 0, 0}, 0.5f);  // its surface 3.1 m from the zone's centre
  Step();
  // The zone's radius becomes 3, just short of the ball's surface at 3.1.
  zone.GetTransform().SetLocalScale({3, 1, 1});
  Step();
  EXPECT_TRUE(log.events.empty());
  // The ball's radius follows the largest axis, whichever way it points.
  zone.GetTransform().SetLocalScale({1, 3.2f, 1});
  Step();
  EXPECT_EQ(log.events, (Events{"enter ball"}));
}

TEST_F(PhysicsTest, ChangedShapeValuesAreReadAtTheNextStep) {
  // The return type is spelled out because a deduced one would drop the reference. No ApplyChanges
  // is called, so these values reach the world through the step alone.
  auto& catchVolume = [&]() -> engine::CapsuleCollider& {
    auto& go = engine::GameObject::Create("tornado");
    auto& c = go.AddComponent<engine::CapsuleCollider>();
    c.isTrigger = true;
    c.radius = 1.0f;
    c.height = 4.0f;
    return c;
  }();
  auto& log = Log(catchVolume);
  // The nearest side of the trash is at x = 2.25, outside the first radius of 1.
  Sphere("trash", {2.5f, 1.0f, 0}, 0.25f);
  Step();
  EXPECT_TRUE(log.events.empty());
  catchVolume.radius = 2.5f;  // the tornado's catch radius grows with an upgrade
  // From the capsule's centre the trash's surface is √(2.5² + 1²) - 0.25, about 2.44 away, so the
  // new radius of 2.5 covers it.
  Step();
  EXPECT_EQ(log.events, (Events{"enter trash"}));
  // Moves the shape up by 10 while the object itself stays in place.
  catchVolume.center = {0, 10, 0};
  Step();
  EXPECT_EQ(log.events, (Events{"enter trash", "exit trash"}));
}

TEST_F(PhysicsTest, ALayerChangeStartsOrEndsContacts) {
  constexpr int kCaught = 10;
  World().SetLayerCollision(0, kCaught, false);
  auto& zone = Box("zone", kInside, {2, 2, 2}, true);
  auto& log = Log(zone);
  auto& ball = Sphere("ball", kInside, 0.5f);
  Step();
  // A layer change ends the contact with an exit, unlike disabling or deactivating, which end it
  // silently.
  ball.GetGameObject().SetLayer(kCaught);
  Step();
  ball.GetGameObject().SetLayer(0);
  Step();
  EXPECT_EQ(log.events, (Events{"enter ball", "exit ball", "enter ball"}));
}

TEST_F(PhysicsTest, ChangingTheMatrixAtRunTimeTakesEffectAtTheNextStep) {
  constexpr int kZone = 12;
  World().SetLayerCollision(0, kZone, false);
  // Both colliders are solidly overlapping from the start; only the matrix holds the enter back.
  auto& zone = Box("zone", kInside, {2, 2, 2}, true, kZone);
  auto& log = Log(zone);
  Sphere("ball", kInside, 0.5f);
  Step();
  EXPECT_TRUE(log.events.empty());
  engine::Physics::SetLayerCollision(0, kZone, true);
  // Asked with the layers swapped, since one call sets both directions.
  EXPECT_TRUE(engine::Physics::LayersCollide(kZone, 0));
  Step();
  EXPECT_EQ(log.events, (Events{"enter ball"}));
  // Layers run from 0 to 31, so 32 is the first invalid index and must be refused with an
  // exception.
  EXPECT_THROW(engine::Physics::SetLayerCollision(0, 32, true), engine::LayerIndexException);
}

TEST_F(PhysicsTest, StaticCollidersAreNotWatchedForMoves) {
  auto& zone = engine::GameObject::Create("zone").AddComponent<engine::BoxCollider>();
  zone.isStatic = true;
  zone.isTrigger = true;
  // isStatic is set after the component has joined, so ApplyChanges is what makes the world treat
  // it as static before the counts are checked.
  zone.ApplyChanges();
  auto& log = Log(zone);
  auto& ball = Sphere("ball", kFar, 0.5f);
  EXPECT_EQ(World().ColliderCount(), 2u);
  // Only the ball is watched for moves.
  EXPECT_EQ(World().MovingColliderCount(), 1u);
  // Static affects only the zone's own pose: a moving ball still enters it.
  ball.GetTransform().SetPosition(kInside);
  Step();
  EXPECT_EQ(log.events, (Events{"enter ball"}));

  // A static collider keeps the pose it had when it was read, until asked to re-read it.
  zone.GetTransform().SetPosition({20, 0, 0});
  Step();
  EXPECT_EQ(log.events, (Events{"enter ball"}));
  // Re-reads the pose at x = 20; the exit is then reported by the following step.
  zone.ApplyChanges();
  Step();
  EXPECT_EQ(log.events, (Events{"enter ball", "exit ball"}));
}

TEST_F(PhysicsTest, EnabledCollidersJoinTheWorldAndLeaveItWhenDisabledOrDestroyed) {
  auto& ball = Sphere("ball", kInside, 0.5f);
  // Joining and leaving happen at once, with no step anywhere in this test.
  EXPECT_TRUE(ball.IsInWorld());
  ball.SetEnabled(false);
  EXPECT_FALSE(ball.IsInWorld());
  EXPECT_EQ(World().ColliderCount(), 0u);
  ball.SetEnabled(true);
  EXPECT_EQ(World().ColliderCount(), 1u);
  engine::DestroyImmediate(ball.GetGameObject());
  EXPECT_EQ(World().ColliderCount(), 0u);
  // The list of watched colliders must shrink as well, or it would keep an entry for a destroyed
  // one.
  EXPECT_EQ(World().MovingColliderCount(), 0u);

  auto& inactive = engine::GameObject::Create("inactive");
  // Deactivated before the collider is added: an enabled component on an inactive object must not
  // join the world.
  inactive.SetActive(false);
  inactive.AddComponent<engine::SphereCollider>();
  EXPECT_EQ(World().ColliderCount(), 0u);
}

}  // namespace
