// Pickable: placement drawn at capture, layer switching around capture and release, touch
// tracking through trigger contacts, parenting.
#include <gtest/gtest.h>

#include "engine/render/RendererBounds.h"
#include "game/tornado/CaptureFixture.h"

namespace {

using capturetest::CaptureTest;
using capturetest::kCaughtLayer;
using capturetest::kPickableLayer;

class PickableTest : public CaptureTest {};

TEST_F(PickableTest, PreparationDrawsPlacementInsideTheBandsEvenWhenTheyAreReversed) {
  // Both bands are given high end first, so the draw has to order the ends itself. Height and
  // distance come from the tornado's configuration, the two speeds below from the pickable's own
  // stats.
  statsConfig->PickableHeight = {4.0f, 1.0f};
  statsConfig->PickableRadialDist = {2.0f, 1.0f};
  auto s = MakeStats();
  s->LinearSpeedRange = {3.0f, 7.0f};
  s->OrbitalSpeedRange = {1.0f, 2.0f};
  Pickable& p = MakePickable({10, 0, 0}, s);
  Hurricane* seen = nullptr;
  p.onPreparation.Subscribe([&](Hurricane& h) { seen = &h; });
  // The values are random; one draw could land inside the bands by luck, so 50 are checked.
  for (int i = 0; i < 50; ++i) {
    p.PrepareForHurricane(*hurricane);
    EXPECT_GE(p.HeightInHurricane(), 1.0f);
    EXPECT_LE(p.HeightInHurricane(), 4.0f);
    EXPECT_GE(p.DistanceInHurricane(), 1.0f);
    EXPECT_LE(p.DistanceInHurricane(), 2.0f);
    EXPECT_GE(p.LinearSpeedInHurricane(), 3.0f);
    EXPECT_LE(p.LinearSpeedInHurricane(), 7.0f);
    EXPECT_GE(p.OrbitalSpeedInHurricane(), 1.0f);
    EXPECT_LE(p.OrbitalSpeedInHurricane(), 2.0f);
  }
  EXPECT_EQ(seen, hurricane);
}

TEST_F(PickableTest, DropGivesEveryRendererTheRootsCreationLayer) {
  Pickable& p = MakePickable({10, 0, 0});
  auto& child = engine::GameObject::Create("Mesh");
  // Layers 3 and 4 differ from the root's on purpose. Release does not bring them back: both
  // renderers end on the root's layer, so a child that needs its own layer loses it with the first
  // catch.
  child.SetLayer(3);
  child.GetTransform().SetParent(&p.GetTransform(), false);
  child.AddComponent<engine::TestBoundsRenderer>();
  auto& hidden = engine::GameObject::Create("Hidden");
  hidden.SetLayer(4);
  hidden.GetTransform().SetParent(&p.GetTransform(), false);
  hidden.AddComponent<engine::TestBoundsRenderer>();
  // An inactive child must be switched as well, or it would show up on the wrong layer when
  // activated later.
  hidden.SetActive(false);
  int picks = 0;
  int drops = 0;
  p.onPick.Subscribe([&] { ++picks; });
  p.onDrop.Subscribe([&] { ++drops; });

  p.Pick();
  EXPECT_EQ(child.Layer(), kCaughtLayer);
  EXPECT_EQ(hidden.Layer(), kCaughtLayer);
  p.Drop();
  EXPECT_EQ(child.Layer(), kPickableLayer);
  EXPECT_EQ(hidden.Layer(), kPickableLayer);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(drops, 1);
}

TEST_F(PickableTest, DisablingACapturedPickableRestoresItsLayerWithoutDropping) {
  Pickable& p = MakePickable({10, 0, 0});
  auto& mesh = engine::GameObject::Create("Mesh");
  mesh.GetTransform().SetParent(&p.GetTransform(), false);
  mesh.AddComponent<engine::TestBoundsRenderer>();
  ASSERT_TRUE(hurricane->TakePickable(&p));
  int drops = 0;
  p.onDrop.Subscribe([&] { ++drops; });
  EXPECT_EQ(mesh.Layer(), kCaughtLayer);

  // Switching off is not a release: the layer is restored, but onDrop stays silent and the tornado
  // keeps the pickable in its list. Code that wants it out of there has to remove it itself.
  p.GetGameObject().SetActive(false);

  EXPECT_EQ(mesh.Layer(), kPickableLayer);
  EXPECT_EQ(drops, 0);
  EXPECT_EQ(hurricane->PickedObjects().size(), 1u);
}

TEST_F(PickableTest, TouchFollowsTheLastEnterOrExit) {
  Pickable& p = MakePickable({0, 1, 0});
  EXPECT_FALSE(p.IsTouched());
  Step();
  EXPECT_TRUE(p.IsTouched()) << "inside the tornado's catch volume";

  // A second catch volume overlaps too; when it leaves, the pickable reads untouched.
  auto& other = engine::GameObject::Create("Other");
  other.SetLayer(capturetest::kTornadoLayer);
  other.GetTransform().SetPosition({0, 1, 0});
  auto& ball = other.AddComponent<engine::SphereCollider>();
  ball.isTrigger = true;
  ball.radius = 1.0f;
  Step();
  EXPECT_TRUE(p.IsTouched());
  // Touch is a single flag, not a count of overlaps. The tornado's own volume still surrounds the
  // pickable here, yet the exit of the other one clears it.
  other.GetTransform().SetPosition({50, 0, 0});
  Step();
  EXPECT_FALSE(p.IsTouched());
}

TEST_F(PickableTest, SetParentKeepsTheWorldPoseAndMarksItParented) {
  Pickable& p = MakePickable({3, 2, 1});
  // The parent is moved off the origin to tell world from local coordinates: had the local x of 3
  // been kept, the world x would come out as 4.
  hurricane->GetTransform().SetPosition({1, 0, 0});
  p.SetParent(hurricane->GetTransform());
  EXPECT_TRUE(p.IsParented());
  EXPECT_EQ(p.GetTransform().Parent(), &hurricane->GetTransform());
  EXPECT_NEAR(p.GetTransform().Position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(p.GetTransform().Position().y, 2.0f, 1e-5f);
}

}  // namespace
