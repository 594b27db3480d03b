// Pickable zones: linking by power, building up drain power, nearest-first hand-over with
// ties by list order, power carried while the tornado is full and reset at unlink.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/tornado/CaptureFixture.h"
#include "game/zones/Building.h"

namespace {

using capturetest::CaptureTest;
using capturetest::kZoneLayer;
using capturetest::UpgradeKeys;

// The plain entity of these tests: a pickable part with nothing else to do.
class Part : public engine::Component, public IPickable {
 public:
  ::Pickable* Pickable() const override { return GetComponent<::Pickable>(); }
};

// Parts have mass 1 unless a test changes it and the drain starts at 2 power per second, so at 60
// frames a second one part costs about 30 frames. The frame counts in the tests follow from that.
class PickableZoneTest : public CaptureTest {
 protected:
  PickableZoneTest() {
    hurricane->GetTransform().SetPosition({100, 0, 0});  // outside until a test moves it in
    catchVolume->radius = 5.0f;
    catchVolume->height = 20.0f;  // a tall funnel: from 1 m below the ground to 9 m above
    Step();
  }

  // A zone of size 10 around (0, 0, 0) with parts at the given places.
  Building& MakeZone(const std::vector<glm::vec3>& parts, int requiredPower = 1, std::vector<Pickable*>* made = nullptr) {
    auto& go = engine::GameObject::Create("Zone");
    // The zone is built on an inactive object and switched on last, so its box, required power and
    // all its parts are in place when it first wakes and gathers its list.
    go.SetActive(false);
    go.SetLayer(kZoneLayer);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {10, 10, 10};
    Building& zone = go.AddComponent<Building>();
    zone.requeredPower = requiredPower;
    for (const glm::vec3& at : parts) {
      // Parenting under the zone's object is what makes a pickable part of the zone; the order of
      // creation is also the order of the list.
      Pickable& p = MakePickable(at, MakeStats(1, 1.0f), ::PickableType::Block, &go.GetTransform());
      p.GetGameObject().AddComponent<Part>();
      if (made != nullptr) made->push_back(&p);
    }
    go.SetActive(true);
    return zone;
  }
  void EnterAt(const glm::vec3& p) {
    hurricane->GetTransform().SetPosition(p);
  }
};

TEST_F(PickableZoneTest, CollectsItsActivePickablesInHierarchyOrder) {
  std::vector<Pickable*> parts;
  Building& zone = MakeZone({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 1, &parts);
  EXPECT_EQ(zone.Pickables().size(), 3u);
  EXPECT_EQ(zone.Pickables()[0]->Pickable(), parts[0]);
  parts[1]->GetGameObject().SetActive(false);
  // The list is gathered afresh by this call, so the part that was switched off drops out and the
  // count goes from 3 to 2.
  zone.InitPickables();
  EXPECT_EQ(zone.Pickables().size(), 2u) << "inactive descendants are never part of the zone";
}

TEST_F(PickableZoneTest, LinksOnlyATornadoStrongEnoughAtEntry) {
  struct Case {
    int requiredPower;
    int forceLevel;
    bool linked;
  };
  for (const Case c : {Case{1, 0, true}, Case{3, 1, false}, Case{3, 2, true}}) {
    SCOPED_TRACE(testing::Message() << "power " << c.requiredPower << " at Force " << c.forceLevel);
    // The level has to be set before the tornado moves in, because the strength is compared with
    // the required power on entry.
    SetLevel(UpgradeKeys::Force, c.forceLevel);
    Building& zone = MakeZone({{1, 0, 0}}, c.requiredPower);
    EnterAt({0, 0, 0});
    Step();
    EXPECT_EQ(IsNotNull(zone.LinkedHurricane()), c.linked);
    EnterAt({100, 0, 0});
    Step();
    EXPECT_TRUE(IsNull(zone.LinkedHurricane()));
    // Each round builds its zone at the same place, so the old one must be gone at once or the
    // next entry would touch both.
    engine::DestroyImmediate(zone.GetGameObject());
  }
}

TEST_F(PickableZoneTest, ATooWeakTornadoIsNotLinkedLaterWhileItStaysInside) {
  Building& zone = MakeZone({{1, 0, 0}}, 2);
  EnterAt({0, 0, 0});
  Step();
  // Force rises only after the refused entry. Five more frames inside bring no second check; a new
  // entry would be needed.
  SetLevel(UpgradeKeys::Force, 1);
  Step(5);
  EXPECT_TRUE(IsNull(zone.LinkedHurricane()));
}

TEST_F(PickableZoneTest, HandsOverNearestToTheTopFirstAndOnTiesTheEarlierInTheList) {
  std::vector<Pickable*> parts;
  // The top point is at (0, 4, 0): parts 0 and 1 are equally near, part 2 is farther.
  Building& zone = MakeZone({{3, 0, 0}, {-3, 0, 0}, {4, 0, 0}}, 1, &parts);
  // With the top at (0, 4, 0) the first two parts are 5 m away (3-4-5) and the third about 5.66 m,
  // so list order decides only between the first two.
  EnterAt({0, 0, 0});
  std::vector<Pickable*> order;
  // The part is captured by value because the loop variable changes with each round, while the
  // order list is shared by all the listeners.
  for (Pickable* p : parts) p->onPick.Subscribe([&order, p] { order.push_back(p); });
  // Three parts of mass 1 need 90 frames at 2 per second; 120 leave room to spare.
  Step(120);
  EXPECT_EQ(order, (std::vector<Pickable*>{parts[0], parts[1], parts[2]}));
  EXPECT_TRUE(zone.IsExhausted());
}

TEST_F(PickableZoneTest, PowerBuildsAtTheDrainRateAndAnExactMatchIsHandedOver) {
  Building& zone = MakeZone({{1, 0, 0}});
  // Exactly what 15 frames at 2 per second add up to.
  float fifteenFrames = 0.0f;
  // Adding frame by frame repeats the rounding of the zone's own sum. A plain 0.5 could differ in
  // the last bit, and then the test would no longer check that power equal to the mass is enough.
  for (int i = 0; i < 15; ++i) fifteenFrames += 2.0f * (1.0f / 60.0f);
  zone.Pickables()[0]->Pickable()->Stats()->Mass = fifteenFrames;
  EnterAt({0, 0, 0});
  Step();  // contacts are found in this frame's physics step, the first drain too
  EXPECT_FLOAT_EQ(zone.GatherPower(), 2.0f);
  // These are frames 2 to 14, one short of the mass. The next single step is the fifteenth and
  // brings the exact match.
  Step(13);
  EXPECT_FALSE(zone.IsExhausted());
  Step();
  EXPECT_TRUE(zone.IsExhausted());
  // A hand-over takes the mass out of the stored power, so next to nothing is left.
  EXPECT_NEAR(zone.AccumulatedPower(), 0.0f, 1e-5f);
}

TEST_F(PickableZoneTest, AnUntouchedZoneGainsNoPower) {
  Building& zone = MakeZone({{4.5f, 0, 4.5f}});
  // The thin funnel at (-4, -4) lies inside the zone's box, which reaches 5 m each way, but about
  // 12 m from the part. Being linked is therefore not enough to gain power; a part has to be
  // touched.
  catchVolume->radius = 0.5f;
  EnterAt({-4, 0, -4});
  Step(30);
  EXPECT_TRUE(IsNotNull(zone.LinkedHurricane()));
  EXPECT_FLOAT_EQ(zone.AccumulatedPower(), 0.0f);
}

TEST_F(PickableZoneTest, PowerKeepsGrowingWhileTheTornadoIsFullAndIsLostAtUnlink) {
  std::vector<Pickable*> parts;
  Building& zone = MakeZone({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 1, &parts);
  for (Pickable* p : parts) p->Stats()->Capacity = 5;
  EnterAt({0, 0, 0});
  Step(120);  // two fit (10), the third waits
  EXPECT_EQ(zone.Pickables().size(), 1u);
  // After 120 frames about 4 power has been gained and 2 spent on the two parts taken. The next 60
  // frames must add 2 more although nothing can be handed over.
  const float stored = zone.AccumulatedPower();
  Step(60);
  EXPECT_NEAR(zone.AccumulatedPower(), stored + 2.0f, 1e-3f);
  EnterAt({100, 0, 0});
  Step();
  EXPECT_FLOAT_EQ(zone.AccumulatedPower(), 0.0f);
  EXPECT_TRUE(hurricane->CurrentlyDraining().empty());
}

TEST_F(PickableZoneTest, AfterAWaitAtAFullTornadoOnePickablePerFrameIsHandedOver) {
  Building& zone = MakeZone({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, 0, 1}});
  for (const auto& e : zone.Pickables()) e->Pickable()->Stats()->Mass = 0.1f;
  const int before = hurricane->CapacityMax();
  // With a capacity of 0 nothing fits, so the zone can only store power. The changed table counts
  // once ApplyUpgradeCapacity has run, both here and when the old value is put back.
  statsConfig->Capacity[0] = 0;
  hurricane->ApplyUpgradeCapacity();
  EnterAt({0, 0, 0});
  Step(60);  // 2 power stored, 20 pieces' worth
  statsConfig->Capacity[0] = before;
  hurricane->ApplyUpgradeCapacity();
  // The stored power would pay for all four pieces at once, yet each frame gives up one: 4 becomes
  // 3 here and 2 after the next step.
  Step();
  EXPECT_EQ(zone.Pickables().size(), 3u) << zone.AccumulatedPower() << " " << hurricane->CapacityMax();
  Step();
  EXPECT_EQ(zone.Pickables().size(), 2u) << zone.AccumulatedPower() << " " << hurricane->CapacityUsed();
}

TEST_F(PickableZoneTest, AForceUpgradeDuringALinkTakesEffectAtTheNextLink) {
  Building& zone = MakeZone({{1, 0, 0}});
  EnterAt({0, 0, 0});
  Step();
  // The running link keeps the rate of 2 it began with; only leaving and entering again picks up
  // the new level's 8.
  SetLevel(UpgradeKeys::Force, 2);
  Step();
  EXPECT_FLOAT_EQ(zone.GatherPower(), 2.0f);
  EnterAt({100, 0, 0});
  Step();
  EnterAt({0, 0, 0});
  Step();
  EXPECT_FLOAT_EQ(zone.GatherPower(), 8.0f);
}

TEST_F(PickableZoneTest, DisablingTheZoneUnlinksAndGrabOfAnUnknownPickableIsIgnored) {
  Building& zone = MakeZone({{1, 0, 0}});
  EnterAt({0, 0, 0});
  Step();
  ASSERT_EQ(hurricane->CurrentlyDraining().size(), 1u);
  // A pickable that is not in the list, here null, must leave the list as it was.
  zone.GrabPickable(nullptr);
  EXPECT_EQ(zone.Pickables().size(), 1u);
  // Disabling has to undo the link on both sides: the tornado stops draining the part and the zone
  // forgets the tornado.
  zone.SetEnabled(false);
  EXPECT_TRUE(hurricane->CurrentlyDraining().empty());
  EXPECT_TRUE(IsNull(zone.LinkedHurricane()));
}

TEST_F(PickableZoneTest, OnGrabIsRaisedAfterEachHandOver) {
  Building& zone = MakeZone({{1, 0, 0}, {2, 0, 0}});
  int grabs = 0;
  zone.onGrab += engine::Delegate<>::Lambda([&grabs] { ++grabs; });
  EnterAt({0, 0, 0});
  Step(120);
  EXPECT_EQ(grabs, 2);
}

}  // namespace
