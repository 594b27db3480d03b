// Trash zones: the bar shown while linked counts pieces taken plus the drained part of the
// first listed piece (never more than 0.9 of it), the last piece completes the zone in the
// frame it is taken, ForceComplete despawns what is left and completes once, and an empty
// zone never links.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/RendererBounds.h"
#include "game/pickables/Gold.h"
#include "game/tornado/CaptureFixture.h"
#include "game/zones/TrashZone.h"
#include "ui/hud/HudKit.h"

namespace {

using capturetest::CaptureTest;
using capturetest::kZoneLayer;

// Gives a bare Pickable the IPickable interface, which is the type the zone's list holds.
class Piece : public engine::Component, public IPickable {
 public:
  ::Pickable* Pickable() const override { return GetComponent<::Pickable>(); }
};

// The default mass of 1 is worth 30 frames of drain; tests give a larger one to keep a piece from
// being taken.
struct PieceAt {
  glm::vec3 position;
  float mass = 1.0f;
};

class TrashZoneTest : public CaptureTest {
 protected:
  TrashZoneTest() {
    hurricane->GetTransform().SetPosition({100, 0, 0});
    catchVolume->radius = 5.0f;
    catchVolume->height = 20.0f;
    Step();
  }

  // A zone of size 10 around the origin, 4 m tall by its renderers, over the given pieces.
  TrashZone& MakeZone(const std::vector<PieceAt>& pieces) {
    auto& go = engine::GameObject::Create("TrashZone");
    // The object stays inactive until collider, renderer and pieces are there, so that the zone
    // counts all its pieces when it wakes.
    go.SetActive(false);
    go.SetLayer(kZoneLayer);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {10, 10, 10};
    auto& look = go.AddComponent<engine::TestBoundsRenderer>();
    // The bounds run from y 0 to y 4. Half that height, 2, is the offset expected of the bar.
    look.center = {0, 2, 0};
    look.size = {1, 4, 1};
    TrashZone& zone = go.AddComponent<TrashZone>();
    for (const PieceAt& at : pieces) {
      Pickable& p = MakePickable(at.position, MakeStats(1, at.mass), ::PickableType::Trash, &go.GetTransform());
      p.GetGameObject().AddComponent<Piece>();
    }
    go.SetActive(true);
    // The counter is added to the callback the zone already holds instead of replacing it, so
    // whatever was set there still runs.
    zone.SetOnComplete(zone.OnComplete() + ICompletable::Callback::Lambda([this] { ++completions; }));
    return zone;
  }
  Gold& MakeCoin(const glm::vec3& at, engine::Transform* parent) {
    Pickable& p = MakePickable(at, MakeStats(), ::PickableType::Trash, parent);
    // Switched off while Gold is added, so that Init has run before the coin becomes active in its
    // object.
    p.GetGameObject().SetActive(false);
    Gold& coin = p.GetGameObject().AddComponent<Gold>();
    coin.Init();
    p.GetGameObject().SetActive(true);
    return coin;
  }
  void Enter() { hurricane->GetTransform().SetPosition({0, 0, 0}); }
  void Leave() { hurricane->GetTransform().SetPosition({100, 0, 0}); }
  // Valid only while the zone is linked, since there is no bar otherwise; callers check the bar or
  // have just entered.
  float BarValue(const TrashZone& zone) const { return zone.Bar()->Value(); }

  hudtest::HudKit hud;
  int completions = 0;
};

// Each frame inside adds 2/60 of drain power: 30 frames take a piece of mass 1.
TEST_F(TrashZoneTest, TheBarCountsTakenPiecesAndAtMostNineTenthsOfTheNextOne) {
  TrashZone& zone = MakeZone({{{1, 0, 0}}, {{2, 0, 0}}, {{3, 0, 0}}, {{-1, 0, 1}}});
  EXPECT_EQ(zone.TrashCountStart(), 4);
  Enter();
  struct Case {
    int frame;
    float value;
  };
  int frame = 0;
  // Power is frames / 30. Frame 15 gives 0.5 of a piece, 0.5 / 4 = 0.125. Frame 45 gives one taken
  // and 0.5 of the next, 0.375. Frame 58 would give 0.93 of the second piece but is held at 0.9,
  // so 1.9 / 4 = 0.475. At frame 60 the second is taken and the bar stands at 2 / 4.
  for (const Case c : {Case{15, 0.125f}, Case{45, (0.5f + 1.0f) / 4.0f}, Case{58, (0.9f + 1.0f) / 4.0f},
                       Case{60, (0.0f + 2.0f) / 4.0f}}) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame);
    // The frames in the cases count from entry, so only the difference to the previous case is
    // stepped.
    Step(c.frame - frame);
    frame = c.frame;
    ASSERT_TRUE(IsNotNull(zone.Bar()));
    EXPECT_NEAR(BarValue(zone), c.value, 2e-3f);
  }
  EXPECT_EQ(zone.TrashRemoved(), 2);
}

TEST_F(TrashZoneTest, TheBarUsesTheMassOfTheFirstListedPieceWhicheverIsDrained) {
  // The heavy first piece lies far from the funnel; the light one near it is drained.
  TrashZone& zone = MakeZone({{{4, 0, 4}, 4.0f}, {{1, 0, 0}, 1.0f}});
  // The heavy piece is about 5.7 m from the axis, outside the 5 m funnel. The 0.5 power gained
  // from the light one is still divided by the first piece's mass of 4, then by the two pieces:
  // 0.0625.
  Enter();
  Step(15);  // half of the light piece
  EXPECT_NEAR(BarValue(zone), (0.5f / 4.0f) / 2.0f, 2e-3f);
}

TEST_F(TrashZoneTest, LinkingShowsTheBarAboveTheZoneAndLeavingRemovesIt) {
  // A mass of 100 keeps the piece from being taken, so the bar can go only because the tornado
  // leaves.
  TrashZone& zone = MakeZone({{{1, 0, 0}, 100.0f}});
  Enter();
  Step();
  ASSERT_TRUE(IsNotNull(zone.Bar()));
  EXPECT_EQ(hud.controller->LinkOf(&zone.GetTransform()), zone.Bar().Get());
  EXPECT_EQ(zone.Bar()->Offset(), glm::vec3(0, 2, 0)) << "half the height of the zone's renderers";
  // Held apart from the zone to tell two things from each other: the zone letting go of its bar,
  // and the bar object itself being destroyed.
  const engine::Ref<hudtest::ProgressBar> bar = zone.Bar();
  Leave();
  Step();
  EXPECT_TRUE(IsNull(zone.Bar()));
  EXPECT_TRUE(IsNull(bar));
  EXPECT_EQ(hud.controller->LinkCount(), 0u);
}

TEST_F(TrashZoneTest, TheLastPieceCompletesTheZoneInTheFrameItIsTaken) {
  TrashZone& zone = MakeZone({{{1, 0, 0}}});
  // Each field starts at the opposite of what is expected, so the test also fails if onGrab is
  // never raised.
  struct AtGrab {
    bool completed = false;
    bool active = true;
    bool linked = true;
    bool barGoing = false;
    int completions = 0;
  } atGrab;
  // The state is copied inside onGrab, which shows that completing, unlinking and switching off
  // come before the event and not in a later frame.
  zone.onGrab += engine::Delegate<>::Lambda([&] {
    atGrab = {zone.IsCompleted(), zone.GetGameObject().ActiveSelf(), IsNotNull(zone.LinkedHurricane()),
              IsNull(zone.Bar()) && hud.controller->LinkCount() == 0, completions};
  });
  Enter();
  // Mass 1 needs 30 frames; the extra one covers rounding in the sum.
  Step(31);
  EXPECT_TRUE(atGrab.completed);
  EXPECT_FALSE(atGrab.active);
  EXPECT_FALSE(atGrab.linked);
  EXPECT_TRUE(atGrab.barGoing);
  EXPECT_EQ(atGrab.completions, 1);
  EXPECT_TRUE(hurricane->CurrentlyDraining().empty());
  // Further frames with the tornado still in place must not complete the zone a second time.
  Step(30);
  EXPECT_EQ(completions, 1);
}

TEST_F(TrashZoneTest, TheLastPieceFliesOnIntoTheTornadoAfterTheZoneSwitchesOff) {
  TrashZone& zone = MakeZone({{{1, 0, 0}}});
  // Fetched before the tornado enters, because the piece leaves the zone's hierarchy when it is
  // taken and could not be found this way afterwards.
  Pickable* last = zone.GetGameObject().GetComponentsInChildren<Pickable>().front();
  Enter();
  Step(31);
  ASSERT_TRUE(zone.IsCompleted());
  ASSERT_EQ(hurricane->PickedObjects().size(), 1u);
  EXPECT_TRUE(last->GetGameObject().ActiveInHierarchy()) << "a piece on its way is not switched off with the zone";
  // Being moved out from under the zone is what keeps the piece active: children of an inactive
  // object are inactive too.
  EXPECT_FALSE(last->GetTransform().IsChildOf(zone.GetTransform()));
  Step(240);
  EXPECT_TRUE(last->IsParented()) << "it reaches its orbit";
}

TEST_F(TrashZoneTest, ForceCompleteDespawnsTheRemainingPiecesAndCompletesOnce) {
  TrashZone& zone = MakeZone({{{1, 0, 0}}, {{2, 0, 0}}, {{3, 0, 0}}});
  // A copy, because completing empties the zone's own list and the test still has to look at the
  // pieces afterwards.
  std::vector<engine::Ref<IPickable>> pieces = zone.Pickables();
  zone.ForceComplete();
  // The second call must change nothing; the completion count stays at 1.
  zone.ForceComplete();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(zone.Pickables().empty());
  EXPECT_FALSE(zone.GetGameObject().ActiveSelf());
  // The pieces are checked a frame later, when their destruction has gone through and the
  // references read as null.
  Step();
  for (const auto& piece : pieces) EXPECT_TRUE(IsNull(piece)) << "not pooled, so destroyed";
}

TEST_F(TrashZoneTest, ACoinAmongItsPiecesIsBookedAsGoldFromTrashAndOnlyThose) {
  Gold& loose = MakeCoin({30, 0, 0}, nullptr);
  auto& go = engine::GameObject::Create("TrashZone");
  go.SetActive(false);
  go.SetLayer(kZoneLayer);
  go.AddComponent<engine::BoxCollider>().isTrigger = true;
  go.AddComponent<TrashZone>();
  // The coin is put under the zone before the zone is switched on, since the zone marks its coins
  // as it wakes. The loose coin has no zone above it and keeps its source.
  Gold& inZone = MakeCoin({1, 0, 0}, &go.GetTransform());
  go.SetActive(true);
  EXPECT_EQ(inZone.source, GoldSource::Trash);
  EXPECT_EQ(loose.source, GoldSource::LevelCoin);
}

TEST_F(TrashZoneTest, AnEmptyZoneNeverLinks) {
  TrashZone& zone = MakeZone({});
  Enter();
  Step(5);
  EXPECT_TRUE(IsNull(zone.LinkedHurricane()));
  EXPECT_TRUE(hurricane->CurrentlyDraining().empty());
  EXPECT_EQ(hud.controller->LinkCount(), 0u);
  // Having no pieces does not count as having finished them, so the zone must not report
  // completion either.
  EXPECT_EQ(completions, 0);
}

}  // namespace
