// Fish: each rethink sets the speed of its mood, a new time until the next one and a turn
// (away from a tornado it fears, towards a point of its zone, or anywhere); a step is
// taken only while no blocker lies within the step plus the look-ahead and the step stays
// in the play zone, and a held fish rethinks within one normal turn; only a tornado strong
// enough to take it scares it; capture stops it and silences its detector; a kind from
// FishesConfig shares that entry, a fish of no kind keeps its own values.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "game/pickables/FishesConfig.h"
#include "game/pickables/FishFixture.h"
#include "game/tornado/Hurricane.h"
#include "services/pool/ExtensionComponent.h"
#include "services/pool/ObjectPoolController.h"
#include "services/pool/PoolableObjectData.h"

namespace {

using capturetest::UpgradeKeys;
using fishtest::FishLook;
using fishtest::FishTest;
using ToolsAndMechanics::ObjectPool::ExtensionComponent;
using ToolsAndMechanics::ObjectPool::ObjectPoolController;
using ToolsAndMechanics::ObjectPool::PoolableObjectData;

// Length of one Step frame in seconds, and also the metres a 1 m/s fish covers in it, about
// 0.0167; the tests use it in both senses.
constexpr float kFrame = 1.0f / 60.0f;

// Direction need not be of unit length, but a zero vector normalises to NaN and fails the check. A
// dot product above 0.999 allows about 2.6 degrees of error, so call this only once the turn has
// had time to finish.
void ExpectFacing(const Fish& fish, const glm::vec3& direction) {
  const glm::vec3 forward = fish.GetTransform().Forward();
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "fish turn horizontally";
  EXPECT_GT(glm::dot(forward, glm::normalize(direction)), 0.999f)
      << "facing " << forward.x << ", " << forward.z;
}

TEST_F(FishTest, ARethinkTurnsTowardsAPointOfItsZoneAtTheNormalSpeed) {
  // MakeFish runs int(0.3 × 60) + 2 = 20 frames, a third of a second. The shortest rethink time
  // here is 1 s, so the fish still holds the heading of its first rethink when it is checked.
  Fish& fish = MakeFish({0, 0, 0}, {6, 0, 0}, {.speed = 1.5f, .rethink = {1.0f, 3.5f}});
  ExpectFacing(fish, {1, 0, 0});
  EXPECT_FLOAT_EQ(fish.SpeedActual(), 1.5f);
  // No Step comes between this call and the checks, so the timer still holds the drawn time with
  // no countdown taken off it.
  fish.Rethink();
  EXPECT_GE(fish.ThinkingTimer(), 1.0f);
  EXPECT_LE(fish.ThinkingTimer(), 3.5f);
  EXPECT_TRUE(fish.TweenRotation().IsActive()) << "the turn runs as a tween";
}

TEST_F(FishTest, ARethinkWithoutAZoneTurnsToAnyHorizontalHeading) {
  // Speed 0 keeps the fish in place, and the 100 s rethink time of FishLook means that after the
  // start only the calls in the loop turn it. No zone is bound, so the heading is drawn freely.
  Fish& fish = BuildFish({0, 0, 0}, {.speed = 0.0f});
  fish.GetGameObject().SetActive(true);
  for (int i = 0; i < 5; ++i) {
    fish.Rethink();
    // 20 frames outlast the 0.3 s turn, so each pass checks a finished turn. The heading is
    // random, hence five passes and checks only on its tilt and length.
    Step(20);
    EXPECT_NEAR(fish.GetTransform().Forward().y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(fish.GetTransform().Forward()), 1.0f, 1e-4f);
  }
}

TEST_F(FishTest, TheTimerCountsDownEachFrameAndARethinkComesOnceItIsBelowZero) {
  // Both ends of the range are 0.51, so the draw is fixed. 30 frames take off 0.5 s and leave
  // 0.01; the 31st takes off 0.0167, which brings the timer below zero and draws 0.51 again. A
  // value that is a whole number of frames would make the last step depend on rounding.
  Fish& fish = MakeFish({0, 0, 0}, {0, 0, 10}, {.rethink = {0.51f, 0.51f}});
  // MakeFish has already run 20 frames of countdown; this restarts the timer from a known value.
  fish.Rethink();
  Step(10);
  EXPECT_NEAR(fish.ThinkingTimer(), 0.51f - 10 * kFrame, 1e-4f);
  Step(20);
  EXPECT_NEAR(fish.ThinkingTimer(), 0.01f, 1e-4f);
  Step();
  EXPECT_NEAR(fish.ThinkingTimer(), 0.51f, 1e-4f) << "rethought in the frame it went below 0";
}

// The fish faces +z and takes steps of 1/60 m; its look-ahead is 1 m.
TEST_F(FishTest, AStepIsTakenOnlyWhenTheWayIsClear) {
  // Designated initialisers must follow the order of declaration, so a new field has to go where
  // the rows below can still name it in order. A row that leaves out a field gets the default
  // given here.
  struct Case {
    const char* what;
    float blockerFace;  // m ahead of the fish; 0 for none
    int layer = fishtest::kBlockingLayer;
    bool trigger = false;
    float playRadius = 0.0f;  // m around the fish; 0 for no play zone
    bool scared = false;
    bool moves;
  };
  // The limit for a rock is look-ahead plus step, 1 + 0.0167 = 1.0167 m: a face at 1.0 holds the
  // fish and one at 1.2 does not. For the play zone the step alone counts: 0.0167 m leaves a
  // radius of 0.01 and stays well inside 5.
  const Case cases[] = {
      {.what = "open water", .blockerFace = 0.0f, .moves = true},
      {.what = "a rock within the step and the look-ahead", .blockerFace = 1.0f, .moves = false},
      {.what = "a rock past the look-ahead", .blockerFace = 1.2f, .moves = true},
      {.what = "a trigger on the blocking layer", .blockerFace = 0.5f, .trigger = true, .moves = true},
      {.what = "a rock on another layer", .blockerFace = 0.5f, .layer = 0, .moves = true},
      {.what = "the step leaves the play zone", .blockerFace = 0.0f, .playRadius = 0.01f, .moves = false},
      {.what = "the step stays in the play zone", .blockerFace = 0.0f, .playRadius = 5.0f, .moves = true},
      {.what = "a scared fish at a rock", .blockerFace = 1.0f, .scared = true, .moves = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both moods get 1 m/s, so the expected step is kFrame whether or not the fish is scared.
    Fish& fish = MakeFish({0, 0, 0}, {0, 0, 50}, {.speed = 1.0f, .scaredSpeed = 1.0f});
    // The scared turn is made much longer than the normal 0.3 s. With equal times, a hold timed by
    // the wrong mood would still pass the timer check below.
    fish.swimScared->timeRotation = 2.0f;
    if (c.scared) {
      // 3.5 m lies inside the 4 m detector, and a tornado straight behind the fish makes it flee
      // along +z, the way it already faces. The rock can then be placed ahead in the same manner
      // for both moods.
      hurricane->GetTransform().SetPosition(fish.GetTransform().Position() + glm::vec3(0, 0, -3.5f));
      Step();
      ASSERT_TRUE(fish.IsScared()) << "its scared heading, away from the tornado, is +z as well";
    }
    const glm::vec3 at = fish.GetTransform().Position();
    engine::GameObject* rock = nullptr;
    // The box is 1 m deep and positioned by its centre, so half a metre is added to put its near
    // face at blockerFace.
    if (c.blockerFace > 0.0f)
      rock = &Blocker(at + glm::vec3(0, 0, c.blockerFace + 0.5f), {4, 2, 1}, c.layer, c.trigger).GetGameObject();
    engine::GameObject* play = nullptr;
    if (c.playRadius > 0.0f) {
      // The zone is centred on the fish as it is now, not on its starting point, because it has
      // been swimming since MakeFish activated it.
      ZoneCircle& zone = PointZone(at);
      zone.radius = c.playRadius;
      fish.SetPlayZone(&zone);
      play = &zone.GetGameObject();
    }
    // The rock has been placed since the last step; its collider has to be in the physics world
    // before the fish looks ahead in the next one.
    engine::Physics::SyncTransforms();
    Step();
    const float moved = glm::length(fish.GetTransform().Position() - at);
    if (c.moves) {
      EXPECT_NEAR(moved, kFrame, 1e-4f);
    } else {
      // Exact zero is meant: a held fish takes no part of the step, not a shortened one.
      EXPECT_EQ(moved, 0.0f);
      EXPECT_LE(fish.ThinkingTimer(), 0.3f) << "a new heading within one normal turn, whatever the mood";
    }
    // Each case builds its fish at the origin again, so the rock and play zone of this one must be
    // gone. Away then takes the tornado out of reach, or the next fish would start out scared.
    engine::DestroyImmediate(fish.GetGameObject());
    for (engine::GameObject* go : {rock, play})
      if (go != nullptr) engine::DestroyImmediate(*go);
    Away();
  }
}

TEST_F(FishTest, AHeldFishTurnsAwayFromTheRockWithinOneNormalTurn) {
  Fish& fish = MakeFish({0, 0, 0}, {0, 0, 50});
  const glm::vec3 at = fish.GetTransform().Position();
  // The centre at 1.5 m less half the 1 m depth puts the rock's face 1 m ahead, just within
  // look-ahead plus step.
  Blocker(at + glm::vec3(0, 0, 1.5f), {4, 2, 1});
  engine::Physics::SyncTransforms();
  // The zone now lies to the side, so the rethink forced by the rock turns the fish there.
  fish.ZoneBind(engine::Ref<IZone<glm::vec3>>(&PointZone(at + glm::vec3(10, 0, 0))));
  // The forced rethink comes at most 0.3 s after the hold and its turn takes another 0.3 s, 36
  // frames together. The 50 frames run here cover both and leave some for swimming on.
  Step(10);
  EXPECT_EQ(glm::length(fish.GetTransform().Position() - at), 0.0f) << "held while facing the rock";
  Step(40);
  ExpectFacing(fish, {1, 0, 0});
  EXPECT_GT(fish.GetTransform().Position().x, at.x) << "swimming again along the rock";
}

TEST_F(FishTest, OnlyATornadoStrongEnoughToTakeItScaresIt) {
  struct Case {
    int requiredPower;
    int forceLevel;
    bool scared;
  };
  // Force levels count from 0. A fish that needs power 1 is scared at level 0 already, while one
  // that needs 3 ignores levels 0 and 1 and is scared at 2.
  for (const Case c : {Case{1, 0, true}, Case{3, 0, false}, Case{3, 1, false}, Case{3, 2, true}}) {
    SCOPED_TRACE(testing::Message() << "power " << c.requiredPower << " at Force " << c.forceLevel);
    // The level is set before the fish is built, so the fish never meets the tornado at the
    // strength of the previous case.
    SetLevel(UpgradeKeys::Force, c.forceLevel);
    Fish& fish = MakeFish({0, 0, 0}, {0, 0, 50}, {.requiredPower = c.requiredPower});
    hurricane->GetTransform().SetPosition(fish.GetTransform().Position() + glm::vec3(-3.5f, 0, 0));
    Step();
    EXPECT_EQ(fish.IsScared(), c.scared);
    // The speed changes in the very frame the fish takes fright, while the turn away needs its 0.3
    // s. That is why the heading is checked only after 20 more frames.
    EXPECT_FLOAT_EQ(fish.SpeedActual(), c.scared ? 3.0f : 1.0f);
    if (c.scared) {
      Step(20);
      ExpectFacing(fish, {1, 0, 0});
    }
    engine::DestroyImmediate(fish.GetGameObject());
    Away();
  }
}

TEST_F(FishTest, LeavingTheDetectorKeepsTheScaredHeadingAndSpeedUntilTheNextRethink) {
  // The fixed 1 s rethink time outlasts the 21 frames run between the scare and the checks after
  // Away, so no normal rethink can slip in and reset the speed too early.
  Fish& fish = MakeFish({0, 0, 0}, {0, 0, 50}, {.rethink = {1.0f, 1.0f}});
  hurricane->GetTransform().SetPosition(fish.GetTransform().Position() + glm::vec3(-3.5f, 0, 0));
  Step();
  ASSERT_TRUE(fish.IsScared());
  Step(20);
  Away();
  EXPECT_FALSE(fish.IsScared());
  EXPECT_FLOAT_EQ(fish.SpeedActual(), 3.0f);
  ExpectFacing(fish, {1, 0, 0});
  // The cast drops the fraction of a frame; the two extra frames make up for it and for the timer
  // having to fall below zero, not just reach it.
  Step(static_cast<int>(fish.ThinkingTimer() * 60.0f) + 2);
  EXPECT_FLOAT_EQ(fish.SpeedActual(), 1.0f) << "the next rethink is a normal one";
}

TEST_F(FishTest, ACapturedFishStopsSwimmingAndIgnoresTheTornado) {
  Fish& fish = MakeFish({0, 0, 0}, {0, 0, 50}, {.mass = 100.0f});
  // Pick is called on the pickable itself, with no tornado carrying the fish. The exact comparison
  // of positions below therefore shows that the fish no longer moves itself.
  fish.Pickable()->Pick();
  EXPECT_FALSE(fish.IsSwimming());
  EXPECT_FALSE(fish.hurricaneDetector->GetGameObject().ActiveSelf()) << "its detector is switched off";
  const glm::vec3 at = fish.GetTransform().Position();
  hurricane->GetTransform().SetPosition(at + glm::vec3(-3.5f, 0, 0));
  Step(30);
  EXPECT_FALSE(fish.IsScared());
  EXPECT_EQ(fish.GetTransform().Position(), at);
  // The call goes round the switched-off detector, so it checks that the fish itself refuses fear
  // once caught.
  fish.BeScared();
  EXPECT_FALSE(fish.IsScared()) << "nothing left to flee";
}

TEST_F(FishTest, SwitchingOffRestoresSwimmingClearsFearAndForgetsTheZone) {
  Fish& fish = MakeFish({0, 0, 0}, {0, 0, 50}, {.mass = 100.0f});
  hurricane->GetTransform().SetPosition(fish.GetTransform().Position() + glm::vec3(-3.5f, 0, 0));
  Step();
  ASSERT_TRUE(fish.IsScared());
  // The steps build up every state that switching off has to undo: MakeFish bound the zone, the
  // tornado scared the fish, and the catch stopped it and turned off its detector. Without these
  // the checks below would hold from the start.
  fish.Pickable()->Pick();
  fish.GetGameObject().SetActive(false);
  EXPECT_TRUE(fish.IsSwimming());
  EXPECT_FALSE(fish.IsScared());
  EXPECT_TRUE(IsNull(fish.BoundZone()));
  EXPECT_FALSE(fish.TweenRotation().IsActive());
  // The detector is a child of the fish, which is now inactive, so only its own flag can tell that
  // it was switched on again.
  EXPECT_TRUE(fish.hurricaneDetector->GetGameObject().ActiveSelf());
}

TEST_F(FishTest, TheNoseSetsTheLookAhead) {
  Fish& fish = BuildFish({0, 0, 0});
  auto& nose = engine::GameObject::Create("Nose");
  nose.GetTransform().SetParent(&fish.GetTransform(), false);
  // Only the forward part counts: the look-ahead becomes 0.7, not the 0.707 m distance to the
  // nose. It is read below straight after activation, so the nose must be assigned before that.
  nose.GetTransform().SetLocalPosition({0, 0.1f, 0.7f});
  fish.frontTR = &nose.GetTransform();
  fish.GetGameObject().SetActive(true);
  EXPECT_FLOAT_EQ(fish.checkOffset, 0.7f);
}

TEST_F(FishTest, AKindFromTheConfigurationIsSharedAndAFishOfNoKindKeepsItsOwnValues) {
  FishesConfig config;
  auto entry = std::make_shared<FishStats>();
  entry->pickableStats = MakeStats(3, 2.0f);
  entry->goldReward = 7;
  entry->logicStats.swimNormal->speed = 2.5f;
  entry->logicStats.timeRethink = {2.0f, 2.0f};
  // With a single entry, 0 is the one valid kind; -1 and 1 lie just outside the list on either
  // side and must both leave the fish with its own values.
  config.FishStats.push_back(entry);
  struct Case {
    int fishType;
    bool ofTheKind;
  };
  for (const Case c : {Case{0, true}, Case{-1, false}, Case{1, false}}) {
    SCOPED_TRACE(testing::Message() << "FishType " << c.fishType);
    Fish& fish = BuildFish({0, 0, 0});
    fish._config = &config;
    fish.SetFishType(c.fishType);
    // The fish's own objects are noted before activation, which is when a kind's entry takes their
    // place. The checks below compare identity, not equal contents.
    const auto ownNormal = fish.swimNormal;
    const engine::Ref<PickableStats> ownStats = fish.Pickable()->Stats();
    fish.GetGameObject().SetActive(true);
    ASSERT_NE(fish.Stats(), nullptr);
    if (c.ofTheKind) {
      EXPECT_EQ(fish.Stats(), entry) << "the entry itself";
      EXPECT_EQ(fish.swimNormal, entry->logicStats.swimNormal) << "shared, not copied";
      EXPECT_EQ(fish.swimScared, entry->logicStats.swimScared);
      EXPECT_EQ(fish.timeRethink, glm::vec2(2.0f, 2.0f));
      EXPECT_EQ(fish.Pickable()->Stats(), entry->pickableStats);
      EXPECT_FLOAT_EQ(fish.SpeedActual(), 2.5f);
    } else {
      EXPECT_EQ(fish.Stats()->goldReward, 0);
      EXPECT_EQ(fish.swimNormal, ownNormal);
      EXPECT_EQ(fish.Stats()->logicStats.swimNormal, ownNormal);
      EXPECT_EQ(fish.Stats()->pickableStats, ownStats);
      EXPECT_EQ(fish.Pickable()->Stats(), ownStats);
    }
    EXPECT_EQ(fish.Pickable()->linkedEntity.Get(), &fish);
    engine::DestroyImmediate(fish.GetGameObject());
  }
}

// The beach hands a fish back to its pool straight from the tornado's orbit; reused, it
// must fly to its circle again rather than appear there.
TEST_F(FishTest, AFishBackFromItsPoolFliesIntoTheFunnelAgainWhenCaughtAgain) {
  Fish& shape = BuildFish({0, 0, 0});
  // The count of 0 means nothing is made in advance, so the first Spawn creates the fish and the
  // second has just that one to hand back.
  const auto data = PoolableObjectData::Create(&shape.GetGameObject(), 0);
  auto& pool = engine::GameObject::Create("Pool").AddComponent<ObjectPoolController>();
  const glm::vec3 near = hurricane->GetTransform().Position() + glm::vec3(8, 0, 0);
  Fish* fish = nullptr;
  for (const char* catchNumber : {"first", "second"}) {
    SCOPED_TRACE(catchNumber);
    engine::GameObject* made = pool.Spawn(data.get(), near);
    ASSERT_NE(made, nullptr);
    if (fish != nullptr) {
      ASSERT_EQ(made, &fish->GetGameObject()) << "the same fish, reused";
    }
    fish = made->GetComponent<Fish>();
    ::Pickable& p = *fish->Pickable();
    ASSERT_TRUE(hurricane->TakePickable(&p));
    // As its own zone's hand-over does: drained once, it is not drained again.
    fish->GetComponent<PickableSelfZone>()->SetEnabled(false);
    // This check matters most in the second pass: a parented mark left over from the first catch
    // would show here, before any frame has run.
    EXPECT_FALSE(p.IsParented());
    const glm::vec3 start = p.GetTransform().Position();
    Step();
    EXPECT_NE(p.GetTransform().Position(), start) << "on its way";
    EXPECT_FALSE(p.IsParented()) << "not on its orbit after one frame";
    Step(240);
    ASSERT_TRUE(p.IsParented()) << "it reaches its orbit";
    // The tornado lets go of the fish before the pool takes it back, so the second catch does not
    // find it still listed as carried.
    hurricane->RemovePickable(p);
    ExtensionComponent::Despawn(*fish, false);
    Step();
    ASSERT_FALSE(made->ActiveSelf()) << "back in its pool";
  }
}

}  // namespace
