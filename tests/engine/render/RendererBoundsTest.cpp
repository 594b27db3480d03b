/*
 * Checks the arithmetic of an axis-aligned box on bare values, then through a component that turns
 * its own centre and size into a box in world space. The value tests need no engine, while the
 * component tests run in the engine fixture, on objects built in code or loaded from a scene
 * written on the spot.
 */
#include "engine/render/RendererBounds.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::Bounds;

// The tolerance of 1e-5 absorbs rounding from square roots and rotations. The checks do not stop
// the test, so a wrong vector reports all its wrong axes at once.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Bounds, CentreAndSizeGiveExtentsMinAndMax) {
  const Bounds b({1, 2, 3}, {2, 4, 6});
  ExpectVec(b.Extents(), {1, 2, 3});
  ExpectVec(b.Min(), {0, 0, 0});
  ExpectVec(b.Max(), {2, 4, 6});
  EXPECT_EQ(Bounds::FromMinMax({0, 0, 0}, {2, 4, 6}), b);
  EXPECT_EQ(Bounds(), Bounds({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Bounds() == b);
}

struct EncapsulateCase {
  glm::vec3 point;
  glm::vec3 min;
  glm::vec3 max;
};

class BoundsEncapsulate : public testing::TestWithParam<EncapsulateCase> {};

TEST_P(BoundsEncapsulate, GrowsJustEnoughToHoldThePoint) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  b.Encapsulate(GetParam().point);
  ExpectVec(b.Min(), GetParam().min);
  ExpectVec(b.Max(), GetParam().max);
  EXPECT_TRUE(b.Contains(GetParam().point));
}
// The start box runs from -1 to 1. The point (-2, 5, -4) pulls min down on x and z and max up on
// y, and leaves the other three faces where they were.
INSTANTIATE_TEST_SUITE_P(Bounds, BoundsEncapsulate,
                         testing::Values(EncapsulateCase{{0, 0, 0}, {-1, -1, -1}, {1, 1, 1}},
                                         EncapsulateCase{{3, 0, 0}, {-1, -1, -1}, {3, 1, 1}},
                                         EncapsulateCase{{-2, 5, -4}, {-2, -1, -4}, {1, 5, 1}}));

TEST(Bounds, EncapsulateBoundsEnclosesBoth) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  // The added box runs from (4.5, -2, -0.5) to (5.5, 2, 0.5), so it widens x and y, while z keeps
  // the first box's -1 to 1.
  b.Encapsulate(Bounds({5, 0, 0}, {1, 4, 1}));
  ExpectVec(b.Min(), {-1, -2, -1});
  ExpectVec(b.Max(), {5.5f, 2, 1});
}

struct ContainsCase {
  glm::vec3 point;
  bool inside;
};

class BoundsContains : public testing::TestWithParam<ContainsCase> {};

TEST_P(BoundsContains, CountsTheFacesAsInside) {
  EXPECT_EQ(Bounds({0, 0, 0}, {2, 2, 2}).Contains(GetParam().point), GetParam().inside);
}
INSTANTIATE_TEST_SUITE_P(Bounds, BoundsContains,
                         testing::Values(ContainsCase{{0, 0, 0}, true}, ContainsCase{{1, 1, 1}, true},
                                         ContainsCase{{-1, 0.5f, 0}, true}, ContainsCase{{1.01f, 0, 0}, false},
                                         ContainsCase{{0, -1.5f, 0}, false}, ContainsCase{{0, 0, 2}, false}));

TEST(Bounds, IntersectsWhenTheBoxesOverlapOrTouch) {
  const Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.Intersects(Bounds({1.5f, 0, 0}, {1, 1, 1})));
  // This box starts at x = 1, exactly where the first ends, so sharing one face counts. The next
  // starts at y = 2.5 and leaves a gap.
  EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(b.Intersects(Bounds({0, 3, 0}, {1, 1, 1})));
}

class TestBoundsRendererTest : public testing_support::EngineTest {};

TEST_F(TestBoundsRendererTest, WorldBoundsFollowTheHierarchy) {
  engine::GameObject& parent = engine::GameObject::Create("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  engine::GameObject& child = engine::GameObject::Create("Child");
  child.GetTransform().SetParent(&parent.GetTransform(), false);
  child.GetTransform().SetLocalPosition({1, 0, 0});
  auto& r = child.AddComponent<engine::TestBoundsRenderer>();
  r.center = {0, 1, 0};
  r.size = {1, 2, 3};

  // On x the parent's 10 plus its scale 2 times the child's 1 gives 12; on y the field's 1 is
  // scaled to 2. The size doubles too, from (1, 2, 3).
  const Bounds world = r.WorldBounds();
  ExpectVec(world.Center(), {12, 2, 0});
  ExpectVec(world.Size(), {2, 4, 6});
}

TEST_F(TestBoundsRendererTest, RotatedBoxGivesTheBoxAroundItsCorners) {
  engine::GameObject& go = engine::GameObject::Create("Turned");
  go.GetTransform().SetRotation(engine::EulerToQuat({0, 45, 0}));
  const auto& r = go.AddComponent<engine::TestBoundsRenderer>();
  // Turned 45 degrees about y, a box of side 1 reaches 0.5 cos 45 + 0.5 sin 45 = 0.707 each way on
  // x and z. The fields keep their defaults here, so the result depends on those.
  const float diagonal = std::sqrt(2.0f);
  ExpectVec(r.WorldBounds().Size(), {diagonal, 1, diagonal});
  ExpectVec(r.WorldBounds().Center(), {0, 0, 0});
}

TEST_F(TestBoundsRendererTest, DrawsOnItsObjectsLayer) {
  engine::GameObject& go = engine::GameObject::Create("Layered");
  go.SetLayer(4);
  auto& r = go.AddComponent<engine::TestBoundsRenderer>();
  EXPECT_EQ(r.Layer(), 4);
  r.SetLayer(10);
  EXPECT_EQ(go.Layer(), 10);
}

TEST_F(TestBoundsRendererTest, LoadsFromAScene) {
  Write("scenes/R.scene.json", R"({"objects": [{"id": "box", "position": [0, 5, 0], "components": [
      {"type": "engine::TestBoundsRenderer", "fields": {"center": [1, 0, 0], "size": [2, 2, 2]}}]}]})");
  ASSERT_TRUE(Engine().Service<engine::SceneManager>().LoadScene("scenes/R.scene.json"));
  const engine::Renderer* r = engine::FindFirstObjectByType<engine::Renderer>();
  ASSERT_NE(r, nullptr);
  ExpectVec(r->WorldBounds().Center(), {1, 5, 0});
  ExpectVec(r->WorldBounds().Size(), {2, 2, 2});
}

}  // namespace
