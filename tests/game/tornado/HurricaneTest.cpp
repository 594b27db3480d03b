// Hurricane: capacity rules, the orbit geometry and flight of captured pickables, the
// queries of the sinks, draining sources and the Capacity upgrade.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/DecalProjector.h"
#include "game/pickables/Trash.h"
#include "game/tornado/CaptureFixture.h"
#include "game/zones/Building.h"

namespace {

using capturetest::CaptureTest;
using capturetest::UpgradeKeys;

class HurricaneTest : public CaptureTest {
 protected:
  int capacityChanges = 0;
  // Every call adds another listener, so calling it twice without clearing the event counts each
  // change twice. It does not reset the counter.
  void CountCapacityChanges() {
    hurricane->onCapacityChange.Subscribe([this] { ++capacityChanges; });
  }
  // Height is left out, since the orbit radius is measured from the tornado's upright axis.
  float HorizontalDistance(const Pickable& p) const {
    const glm::vec3 d = p.GetTransform().Position() - hurricane->GetTransform().Position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  }
};

// A source that never offers a pickable; the tests only set whether it counts as exhausted.
class Source : public engine::Component, public IPickableSource {
 public:
  bool exhausted = false;
  IPickable* FindPickable() override { return nullptr; }
  void GrabPickable(IPickable*) override {}
  bool IsExhausted() const override { return exhausted; }
};

TEST_F(HurricaneTest, InitializeTakesCapacityAndRadiusFromTheCurrentLevel) {
  EXPECT_EQ(hurricane->CapacityMax(), 10);
  EXPECT_FLOAT_EQ(catchVolume->radius, 2.0f);
  EXPECT_EQ(hurricane->HeightLimit(), glm::vec2(1.0f, 4.0f));
}

// The ring drawn on the ground against what the catch volume really takes: a piece of the
// ring's size at the ring's height just inside the drawn edge is taken, one just outside is
// not, at every Capacity level. The catch volume is shaped as in the levels: upright, its
// rounded lower end on the ground.
class RingTest : public HurricaneTest {
 protected:
  // With the level 0 radius of 2 m, a capsule 6 m high centred at 3 m stands on the ground and
  // ends at 6 m, its rounded ends centred at 2 m and 4 m. The marker is turned by 90 degrees about
  // x to project onto the ground. ApplyUpgradeCapacity has to run after the projector is assigned,
  // because that call gives the drawn ring its size.
  RingTest() {
    catchVolume->height = 6.0f;
    catchVolume->center = {0.0f, 3.0f, 0.0f};
    auto& marker = engine::GameObject::Create("Marker");
    marker.GetTransform().SetParent(&hurricane->GetTransform(), false);
    marker.GetTransform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f))));
    projector = &marker.AddComponent<engine::DecalProjector>();
    hurricane->_projector = projector;
    hurricane->ApplyUpgradeCapacity();
  }
  // The projector's size is the full width, so half of it is the radius.
  float DrawnRadius() const { return projector->size.x / 2.0f; }
  // Whether a zone around the tornado hands over a piece of the ring's kind lying
  // `distance` from the axis within two seconds.
  bool TakenAt(float distance) {
    auto& zone = MakeZoneBox("Zone", {0, 0, 0}, {20, 6, 20});
    zone.GetGameObject().AddComponent<Building>();
    // The piece gets the height and radius the ring is computed for. A piece of another size or
    // height would be reached at another distance, and the comparison with the drawn edge would
    // mean nothing.
    Pickable& piece = MakePickable({distance, hurricane->_ringPieceHeight, 0}, {}, ::PickableType::Trash,
                                   &zone.GetTransform());
    piece.GetComponent<engine::SphereCollider>()->radius = hurricane->_ringPieceRadius;
    piece.GetGameObject().AddComponent<Trash>().disappearTime = 100.0f;  // stays in the funnel
    // The zone is switched on only after the piece has its radius and its Trash component, so it
    // starts with a finished piece.
    zone.GetGameObject().SetActive(true);
    // 120 frames are two seconds at 60 frames per second. The loop ends early once something is
    // taken.
    for (int frame = 0; frame < 120 && hurricane->PickedObjects().empty(); ++frame) Step();
    // The answer is stored before the funnel is emptied. Emptying it and destroying the zone lets
    // the next call start without leftovers, which matters as the tests call this repeatedly.
    const bool taken = !hurricane->PickedObjects().empty();
    while (!hurricane->PickedObjects().empty()) hurricane->RemoveFirstPickables();
    engine::DestroyImmediate(zone.GetGameObject());
    return taken;
  }
  engine::DecalProjector* projector = nullptr;
};

TEST_F(RingTest, APieceJustInsideTheDrawnRingIsTakenAndOneJustOutsideIsNot) {
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(testing::Message() << "Capacity level " << level);
    SetLevel(UpgradeKeys::Capacity, level);
    hurricane->ApplyUpgradeCapacity();
    const float ring = DrawnRadius();
    EXPECT_FLOAT_EQ(ring, hurricane->RingRadius());
    // Guards against a collapsed ring, for which the probe 5 cm further in would say nothing about
    // the edge.
    EXPECT_GT(ring, 0.5f);
    EXPECT_TRUE(TakenAt(ring - 0.05f));
    EXPECT_FALSE(TakenAt(ring + 0.05f));
  }
}

TEST_F(RingTest, TheRingWidensWithEachCapacityLevel) {
  float last = 0.0f;
  for (int level = 0; level < 4; ++level) {
    SetLevel(UpgradeKeys::Capacity, level);
    hurricane->ApplyUpgradeCapacity();
    EXPECT_GT(DrawnRadius(), last) << "Capacity level " << level;
    last = DrawnRadius();
  }
}

TEST_F(RingTest, TheReachFollowsThePiecesSizeAndHeight) {
  // The rounded lower end is 2 m across at 2 m up and narrows to nothing at the ground.
  const struct {
    float radius, height, reach;
  } cases[] = {
      {0.0f, 2.0f, 2.0f},                   // at the lower end's centre: the full radius
      {0.0f, 3.5f, 2.0f},                   // along the upright part
      {0.5f, 3.0f, 2.5f},                   // a ball reaches its own radius further
      {0.0f, 0.0f, 0.0f},                   // a point on the ground touches only on the axis
      {0.35f, -0.2f, std::sqrt(2.35f * 2.35f - 2.2f * 2.2f)},
      {0.0f, 9.0f, 0.0f},                   // above the top
  };
  for (const auto& c : cases)
    EXPECT_NEAR(hurricane->CatchReach(c.radius, c.height), c.reach, 1e-4f) << c.radius << " m at " << c.height << " m";
  // Without the collider there is no shape to work from, and the result no longer depends on the
  // piece's size or height.
  hurricane->_collider = nullptr;
  EXPECT_FLOAT_EQ(hurricane->CatchReach(0.35f, -0.2f), 2.0f) << "without a catch volume: the catch radius";
}

TEST_F(RingTest, TheRingLiesOnTheGroundAroundTheFootNotUpTheSideOfAHill) {
  const glm::vec3 foot = hurricane->GetTransform().Position();
  // Each probe lies 10 cm inside the drawn edge, so only its height can decide whether it is
  // covered.
  const float inside = DrawnRadius() - 0.1f;
  EXPECT_TRUE(projector->Covers(foot + glm::vec3(inside, 0.0f, 0.0f))) << "flat ground";
  EXPECT_TRUE(projector->Covers(foot + glm::vec3(0.0f, -0.3f, inside))) << "the water a little below";
  EXPECT_FALSE(projector->Covers(foot + glm::vec3(inside, 1.5f, 0.0f))) << "a hillside beside the tornado";
  EXPECT_FALSE(projector->Covers(foot + glm::vec3(-inside, 3.0f, 0.0f))) << "a roof";
}

TEST_F(HurricaneTest, ACapacityUpgradeRaisesCapacityAndRadiusOthersDoNot) {
  CountCapacityChanges();
  SetLevel(UpgradeKeys::Force, 1);
  // The event is raised by hand with the Force key to show that the tornado's listener looks at
  // the key. The Capacity purchase below raises it through the upgrade system instead.
  upgrades->onStatsChanged.Raise(UpgradeKeys::Force);
  EXPECT_EQ(capacityChanges, 0);
  ASSERT_TRUE(upgrades->TryUpgrade(UpgradeKeys::Capacity));
  EXPECT_EQ(hurricane->CapacityMax(), 15);
  EXPECT_FLOAT_EQ(catchVolume->radius, 3.0f);
  EXPECT_EQ(capacityChanges, 1);
}

// A pickable is taken if the room used plus its own capacity stays within the maximum of 10: 7 + 3
// fills it exactly, 8 + 3 is refused whole, and 10 + 0 still fits, so a full tornado takes pieces
// that need no room.
TEST_F(HurricaneTest, CapacityRulesOfTaking) {
  struct Case {
    const char* name;
    int used;
    int capacity;
    bool taken;
    bool fullAfter;
  };
  const Case cases[] = {
      {"fits", 0, 3, true, false},
      {"exact fill", 7, 3, true, true},
      {"one too many", 8, 3, false, false},
      {"capacity 0 into a full tornado", 10, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (!hurricane->PickedObjects().empty()) hurricane->RemoveFirstPickables();
    // One pickable of the needed size brings the tornado to the starting load. With 0 it is left
    // empty.
    if (c.used > 0) {
      ASSERT_TRUE(hurricane->TakePickable(&MakePickable({5, 0, 0}, MakeStats(c.used))));
    }
    // Counting starts after the filling, so only the take under test is counted.
    capacityChanges = 0;
    CountCapacityChanges();
    Pickable& p = MakePickable({5, 0, 5}, MakeStats(c.capacity));
    EXPECT_EQ(hurricane->TakePickable(&p), c.taken);
    EXPECT_EQ(hurricane->IsFull(), c.fullAfter);
    EXPECT_EQ(hurricane->CapacityUsed(), c.used + (c.taken ? c.capacity : 0));
    // The event reports a change of the room used, so a refused piece and one of capacity 0 both
    // leave it silent.
    EXPECT_EQ(capacityChanges, c.taken && c.capacity > 0 ? 1 : 0);
    // Without this the next case would have two listeners and count each change twice.
    hurricane->onCapacityChange.Clear();
  }
}

TEST_F(HurricaneTest, MissingPickablesAndPickablesWithoutStatsAreRefused) {
  EXPECT_FALSE(hurricane->TakePickable(nullptr));
  Pickable& p = MakePickable({5, 0, 0});
  // Without stats there is no capacity to check the rules against, so the take is refused and
  // nothing is listed.
  p.SetStats(nullptr);
  EXPECT_FALSE(hurricane->TakePickable(&p));
  EXPECT_TRUE(hurricane->PickedObjects().empty());
}

TEST_F(HurricaneTest, CaptureListenersFindThePickableListedButTheOldCapacity) {
  Pickable& p = MakePickable({5, 0, 0}, MakeStats(2));
  std::size_t listed = 0;
  int usedAtPick = -1;
  // The values are recorded inside the listener because they differ afterwards. During onPick the
  // list already holds the pickable while its capacity of 2 is not yet added, so a listener that
  // needs the new load has to wait for onCapacityChange.
  p.onPick.Subscribe([&] {
    listed = hurricane->PickedObjects().size();
    usedAtPick = hurricane->CapacityUsed();
  });
  ASSERT_TRUE(hurricane->TakePickable(&p));
  EXPECT_EQ(listed, 1u);
  EXPECT_EQ(usedAtPick, 0);
}

TEST_F(HurricaneTest, ReleasingACapacityZeroPickableRaisesNothing) {
  Pickable& p = MakePickable({5, 0, 0}, MakeStats(0));
  ASSERT_TRUE(hurricane->TakePickable(&p));
  // Subscribed after the capture, so only the release is observed.
  CountCapacityChanges();
  hurricane->RemovePickable(p);
  EXPECT_EQ(capacityChanges, 0);
  EXPECT_TRUE(hurricane->PickedObjects().empty());
}

TEST_F(HurricaneTest, RemoveDropsFreesCapacityButLeavesTheObjectWhereItIs) {
  Pickable& p = MakePickable({5, 0, 0}, MakeStats(3));
  ASSERT_TRUE(hurricane->TakePickable(&p));
  // Two seconds let the piece reach its circle and become a child of the tornado. Otherwise the
  // parent checks after the removal would prove nothing.
  Step(120);
  ASSERT_TRUE(p.IsParented());
  int drops = 0;
  p.onDrop.Subscribe([&] { ++drops; });
  hurricane->RemovePickable(p);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(hurricane->CapacityUsed(), 0);
  // RemovePickable ends the capture but does not touch the transform, so the piece still moves
  // with the tornado until the code that removed it gives it another parent.
  EXPECT_TRUE(p.IsParented());
  EXPECT_EQ(p.GetTransform().Parent(), &hurricane->GetTransform());
}

TEST_F(HurricaneTest, RemoveFirstPickablesTakesTheOldestAndIgnoresAnEmptyTornado) {
  // On an empty tornado this has to return without effect.
  hurricane->RemoveFirstPickables();
  Pickable& a = MakePickable({5, 0, 0});
  Pickable& b = MakePickable({6, 0, 0});
  hurricane->TakePickable(&a);
  hurricane->TakePickable(&b);
  hurricane->RemoveFirstPickables();
  ASSERT_EQ(hurricane->PickedObjects().size(), 1u);
  // Captures are kept in the order they were taken, so the first one out is a and b moves to the
  // front.
  EXPECT_EQ(hurricane->PickedObjects()[0].Get(), &b);
}

TEST_F(HurricaneTest, ACaptureDestroyedWithoutReleaseGivesItsRoomBackWhenRemovedFirst) {
  Pickable& gone = MakePickable({5, 0, 0}, MakeStats(4));
  Pickable& kept = MakePickable({6, 0, 0}, MakeStats(3));
  ASSERT_TRUE(hurricane->TakePickable(&gone));
  ASSERT_TRUE(hurricane->TakePickable(&kept));
  // The object is destroyed without RemovePickable, so its entry and its 4 units stay in the
  // tornado. Removing the first entry must give back those 4 although the pickable can no longer
  // be asked: 7 - 4 = 3.
  engine::DestroyImmediate(gone.GetGameObject());
  CountCapacityChanges();
  hurricane->RemoveFirstPickables();
  EXPECT_EQ(hurricane->CapacityUsed(), 3);
  EXPECT_EQ(capacityChanges, 1);
  ASSERT_EQ(hurricane->PickedObjects().size(), 1u);
  // 3 + 7 fills the maximum of 10 exactly, so this take succeeds only if all 4 units were
  // returned.
  EXPECT_TRUE(hurricane->TakePickable(&MakePickable({7, 0, 0}, MakeStats(7)))) << "the room is free again";
}

TEST_F(HurricaneTest, InitializingAgainLeavesOneUpgradeListenerWhichGoesWithTheTornado) {
  // This count already includes the tornado's own listener from the set-up. Initializing again
  // must replace it: a second one would handle every upgrade twice, and one left behind would
  // outlive the tornado.
  const std::size_t before = upgrades->onStatsChanged.ListenerCount();
  hurricane->Initialize();
  hurricane->Initialize();
  EXPECT_EQ(upgrades->onStatsChanged.ListenerCount(), before);
  engine::DestroyImmediate(hurricane->GetGameObject());
  EXPECT_EQ(upgrades->onStatsChanged.ListenerCount(), before - 1);
}

TEST_F(HurricaneTest, ACaptureFliesToItsCircleThenOrbitsAtItsRadius) {
  hurricane->_windSpeed = 2.0f;
  Pickable& p = MakePickable({8, 0, 0});
  ASSERT_TRUE(hurricane->TakePickable(&p));
  // Height and distance in the funnel are set by the capture, so the target circle is known before
  // the first frame. Its radius is the distance scaled by the funnel's width at that height.
  const float radius = p.DistanceInHurricane() * hurricane->RadialByHeightMulti(p.HeightInHurricane());
  Step();
  // One frame moves it by speed × wind × Δt straight towards its target.
  const glm::vec3 target{radius, p.HeightInHurricane(), 0.0f};
  // The piece starts on the x axis, so its target lies on the same side. At speed 5 and wind 2 it
  // comes 5 x 2 / 60, about 0.167 m, closer in one frame.
  const float start = glm::length(glm::vec3(8, 0, 0) - target);
  EXPECT_NEAR(glm::length(p.GetTransform().Position() - target), start - 5.0f * 2.0f / 60.0f, 1e-3f);
  EXPECT_FALSE(p.IsParented());
  Step(120);
  ASSERT_TRUE(p.IsParented());
  EXPECT_NEAR(HorizontalDistance(p), radius, 1e-3f);
  EXPECT_NEAR(p.GetTransform().Position().y, p.HeightInHurricane(), 1e-4f);
  // Orbiting advances its bearing and it follows the tornado.
  const glm::vec3 before = p.GetTransform().Position();
  // The tornado is moved 10 m along z. The last check subtracts these 10 m, so what remains must
  // be the piece's own movement along its orbit.
  hurricane->GetTransform().SetPosition({0, 0, 10});
  Step();
  EXPECT_NEAR(HorizontalDistance(p), radius, 1e-3f);
  EXPECT_GT(glm::length(p.GetTransform().Position() - before - glm::vec3(0, 0, 10)), 1e-4f);
}

TEST_F(HurricaneTest, OrbitStepTurnsByWindTimesSpeedOverRadiusDegrees) {
  Pickable& p = MakePickable({8, 0, 0});
  ASSERT_TRUE(hurricane->TakePickable(&p));
  // The flight has to be over, as a frame of flight would not be a pure turn about the axis.
  Step(180);
  ASSERT_TRUE(p.IsParented());
  // The centre is taken at the piece's own height, so both arms lie flat and the turn is an angle
  // in the xz plane.
  const glm::vec3 c = hurricane->GetCenterPoint(p.HeightInHurricane());
  const float radius = p.DistanceInHurricane() * hurricane->RadialByHeightMulti(p.HeightInHurricane());
  const glm::vec3 a = p.GetTransform().Position() - c;
  Step();
  const glm::vec3 b = p.GetTransform().Position() - c;
  // atan2 of the cross and dot products gives the signed angle between the two arms and stays
  // accurate for very small turns. On a circle of radius 0.5 the expected turn is 2 / 60 / 0.5,
  // only about 0.07 degrees. The sign is dropped below, so the direction of turning is not fixed
  // by this test.
  const double cross = static_cast<double>(a.z) * b.x - static_cast<double>(a.x) * b.z;
  const double dot = static_cast<double>(a.x) * b.x + static_cast<double>(a.z) * b.z;
  const double turned = std::atan2(cross, dot) * 180.0 / 3.14159265358979;
  EXPECT_NEAR(std::abs(turned), 2.0 / 60.0 / radius, 1e-3);
}

TEST_F(HurricaneTest, APickableOnTheAxisFliesToTheAxisAndStaysThere) {
  // Captured on the axis, the piece gets an orbit radius of 0. The turn per frame grows as the
  // radius shrinks, so this is its limiting case: a NaN position would fail the comparisons below.
  Pickable& p = MakePickable({0, 0, 0});
  ASSERT_TRUE(hurricane->TakePickable(&p));
  Step(120);
  ASSERT_TRUE(p.IsParented());
  EXPECT_NEAR(HorizontalDistance(p), 0.0f, 1e-5f);
  Step(10);
  EXPECT_NEAR(HorizontalDistance(p), 0.0f, 1e-5f);
  EXPECT_NEAR(p.GetTransform().Position().y, p.HeightInHurricane(), 1e-4f);
}

TEST_F(HurricaneTest, APickableWithinTheArrivalThresholdIsParentedInTheSameFrame) {
  Pickable& p = MakePickable({2, 0, 0});
  ASSERT_TRUE(hurricane->TakePickable(&p));
  // At speed 0 the flight cannot bring the piece closer, so only the distance set below decides
  // about the arrival.
  p.SetLinearSpeedInHurricane(0.0f);
  const float radius = p.DistanceInHurricane() * hurricane->RadialByHeightMulti(p.HeightInHurricane());
  // The threshold of 0.001 applies to the squared distance, so arrival means closer than about
  // 0.0316 m. The two offsets, 0.03 and 0.033, lie on either side of it.
  p.GetTransform().SetPosition({radius + 0.03f, p.HeightInHurricane(), 0.0f});  // 0.0009 < 0.001
  Step();
  EXPECT_TRUE(p.IsParented());
  Pickable& q = MakePickable({2, 0, 0});
  ASSERT_TRUE(hurricane->TakePickable(&q));
  q.SetLinearSpeedInHurricane(0.0f);
  const float rq = q.DistanceInHurricane() * hurricane->RadialByHeightMulti(q.HeightInHurricane());
  q.GetTransform().SetPosition({rq + 0.033f, q.HeightInHurricane(), 0.0f});  // 0.00109 > 0.001
  Step();
  EXPECT_FALSE(q.IsParented());
}

TEST_F(HurricaneTest, WithNothingCapturedTheHeightBandIsNotRefreshed) {
  // Changing the config after the set-up shows when it is read again: not while the tornado is
  // empty, but in the first frame that has a capture.
  statsConfig->PickableHeight = {2.0f, 9.0f};
  Step();
  EXPECT_EQ(hurricane->HeightLimit(), glm::vec2(1.0f, 4.0f));
  hurricane->TakePickable(&MakePickable({5, 0, 0}));
  Step();
  EXPECT_EQ(hurricane->HeightLimit(), glm::vec2(2.0f, 9.0f));
}

// Heights are relative to the tornado's foot, here at y = 2, and the band is 1 to 4. The top is
// therefore at 2 + 4 = 6, and a height of 2.5 lies (2.5 - 1) / (4 - 1) = 0.5 of the way up. Height
// 9 is beyond the band and gets the widest value.
TEST_F(HurricaneTest, GeometryOfTheFunnel) {
  hurricane->GetTransform().SetPosition({1, 2, 3});
  EXPECT_EQ(hurricane->GetCenterPoint(1.5f), glm::vec3(1, 3.5f, 3));
  EXPECT_EQ(hurricane->TopPoint(), glm::vec3(1, 6, 3));
  EXPECT_FLOAT_EQ(hurricane->RelativeHeightNorm(2.5f), 0.5f);
  EXPECT_FLOAT_EQ(hurricane->RadialByHeightMulti(2.5f), 0.5f);
  EXPECT_FLOAT_EQ(hurricane->RadialByHeightMulti(4.0f), 1.0f);
  EXPECT_FLOAT_EQ(hurricane->RadialByHeightMulti(9.0f), 1.0f) << "the curve holds its end value";
}

TEST_F(HurricaneTest, QueriesInCaptureOrder) {
  EXPECT_TRUE(hurricane->GetPickables([](const Pickable&) { return true; }).empty());
  EXPECT_EQ(hurricane->GetPickable([](const Pickable&) { return true; }), nullptr);
  Pickable& a = MakePickable({5, 0, 0}, MakeStats(1), ::PickableType::Fish);
  Pickable& b = MakePickable({6, 0, 0}, MakeStats(2), ::PickableType::Trash);
  Pickable& c = MakePickable({7, 0, 0}, MakeStats(2), ::PickableType::Fish);
  Pickable& d = MakePickable({8, 0, 0}, MakeStats(2), ::PickableType::Fish);
  // The four pieces need 1 + 2 + 2 + 2 = 7 of 10 units, so all fit and are listed in this order.
  for (Pickable* p : {&a, &b, &c, &d}) ASSERT_TRUE(hurricane->TakePickable(p));
  auto isFish = [](const Pickable& p) { return p.PickableType == ::PickableType::Fish; };
  auto byCapacity = [](const Pickable& p) { return static_cast<float>(p.Stats()->Capacity); };
  EXPECT_EQ(hurricane->GetPickable(isFish), &a);
  // c and d both score 2. Only a strictly better score may replace the current best, so c stays.
  EXPECT_EQ(hurricane->GetPickable(isFish, byCapacity), &c) << "equal best values: the earliest captured";
  EXPECT_EQ(hurricane->GetPickables(isFish), (std::vector<Pickable*>{&a, &c, &d}));
  EXPECT_EQ(hurricane->GetPickable<Source>(isFish), nullptr) << "no linked entity";
}

TEST_F(HurricaneTest, TheTypedQueryRefusesAnEntityOfAnotherType) {
  // It is a valid IPickable but not a Source, so the typed query must throw and not return null,
  // which stands for no linked entity. The type is written ::Pickable because the method of the
  // same name hides it inside the class.
  class Other : public engine::Component, public IPickable {
   public:
    ::Pickable* Pickable() const override { return GetComponent<::Pickable>(); }
  };
  Pickable& p = MakePickable({5, 0, 0});
  p.linkedEntity = &p.GetGameObject().AddComponent<Other>();
  ASSERT_TRUE(hurricane->TakePickable(&p));
  EXPECT_THROW(hurricane->GetPickable<Source>([](const Pickable&) { return true; }), InvalidCastException);
}

TEST_F(HurricaneTest, RunStatisticsCountCapturesByKindAndThePeakCapacity) {
  Pickable& a = MakePickable({5, 0, 0}, MakeStats(4), ::PickableType::Block);
  Pickable& b = MakePickable({6, 0, 0}, MakeStats(3), ::PickableType::Trash);
  hurricane->TakePickable(&a);
  hurricane->TakePickable(&b);
  // Releasing a must not lower its kind's total or the peak. The load goes 4, 7, 3 and then 4, so
  // the peak stays 7, and the two blocks still count as two.
  hurricane->RemovePickable(a);
  hurricane->TakePickable(&MakePickable({7, 0, 0}, MakeStats(1), ::PickableType::Block));
  EXPECT_EQ(hurricane->TakenTotal(::PickableType::Block), 2);
  EXPECT_EQ(hurricane->TakenTotal(::PickableType::Trash), 1);
  EXPECT_EQ(hurricane->TakenTotal(::PickableType::Fish), 0);
  EXPECT_EQ(hurricane->MaxCapacityUsed(), 7);
}

TEST_F(HurricaneTest, DrainingSourcesAreListedOnceAndExhaustedOnesNever) {
  auto& go = engine::GameObject::Create("Sources");
  Source& a = go.AddComponent<Source>();
  Source& b = go.AddComponent<Source>();
  // The flag is set before the source is offered, since an exhausted source is to be turned away
  // at that point.
  b.exhausted = true;
  hurricane->TryStartDraining(&a);
  hurricane->TryStartDraining(&a);
  hurricane->TryStartDraining(&b);
  hurricane->TryStartDraining(nullptr);
  // Of the four calls only the first adds anything: the second repeats a, b is exhausted and the
  // last is null.
  ASSERT_EQ(hurricane->CurrentlyDraining().size(), 1u);
  hurricane->StopDraining(&a);
  EXPECT_TRUE(hurricane->CurrentlyDraining().empty());
}

}  // namespace
