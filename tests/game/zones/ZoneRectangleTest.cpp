/*
 * Exercises a rectangular zone whose bounds live in its transform's local x and z: containment,
 * random points, the closest point, and bounds taken from a box collider. The fixture builds one
 * moved and scaled zone. The tests either map local points to the world before asking the zone, or
 * map the zone's world points back to local space to compare them with the bounds.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/zones/ZoneRectangle.h"
#include "support/EngineFixture.h"

namespace {

// A 4 x 2 rectangle (local x from -1 to 3, local z from 0 to 2), scaled by 2. Edges are
// tested unrotated, where the arithmetic is exact; turned, local +x points along world -z
// and local +z along world +x.
class ZoneRectangleTest : public testing_support::EngineTest {
 protected:
  // Local corner (-1, 0, 0) lands at world (3, 1, 5) and the opposite one (3, 0, 2) at (11, 1, 9).
  ZoneRectangleTest() {
    auto& go = engine::GameObject::Create("Beach");
    go.GetTransform().SetPosition({5, 1, 5});
    go.GetTransform().SetLocalScale({2, 3, 2});
    zone = &go.AddComponent<ZoneRectangle>();
    zone->min = {-1, 0};
    zone->max = {3, 2};
  }
  glm::vec3 World(float localX, float localY, float localZ) const {
    return zone->GetTransform().TransformPoint({localX, localY, localZ});
  }
  ZoneRectangle* zone = nullptr;
};

struct RectCase {
  const char* name;
  glm::vec3 local;
  bool inside;
};

class ZoneRectangleInsideTest : public ZoneRectangleTest, public testing::WithParamInterface<RectCase> {};

TEST_P(ZoneRectangleInsideTest, TestsLocalXAndZInclusivelyIgnoringHeight) {
  const RectCase& c = GetParam();
  EXPECT_EQ(zone->IsInside(World(c.local.x, c.local.y, c.local.z)), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoneRectangleInsideTest,
                         testing::Values(RectCase{"Middle", {1, 0, 1}, true},
                                         RectCase{"LowerCorner", {-1, 0, 0}, true},
                                         RectCase{"UpperEdge", {2, 0, 2}, true},
                                         RectCase{"HighAbove", {1, 40, 1}, true},
                                         RectCase{"PastMaxX", {3.1f, 0, 1}, false},
                                         RectCase{"BeforeMinZ", {1, 0, -0.1f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneRectangleTest, TheWorldPointsFollowRotationAndScale) {
  zone->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  // Local (1, 0, 1) is 2 m along local x (world -z) and 2 m along local z (world +x).
  EXPECT_TRUE(zone->IsInside({7, 1, 3}));
  // From the centre this is (-2, 0, 2). Unrotated that reads as local (-1, 0, 1), on the inclusive
  // edge; turned, world -x is local -z, so local z is -1, below the minimum of 0.
  EXPECT_FALSE(zone->IsInside({3, 1, 7})) << "the unrotated reading would accept this";
}

TEST_F(ZoneRectangleTest, RandomPointsCoverTheRectangleAtTheZonesOwnHeight) {
  // The tilted axis takes the zone's plane off the horizontal, so a point made at a constant world
  // height would fail the local y check.
  zone->GetTransform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 1, 0))));
  engine::Random::Global().Seed(11);
  glm::vec2 low(1e9f), high(-1e9f);
  for (int i = 0; i < 5000; ++i) {
    const glm::vec3 p = zone->GetRandomPoint();
    const glm::vec3 local = zone->GetTransform().InverseTransformPoint(p);
    ASSERT_NEAR(local.y, 0.0f, 1e-4f);
    ASSERT_TRUE(local.x > -1.001f && local.x < 3.001f && local.z > -0.001f && local.z < 2.001f) << i;
    low = glm::min(low, glm::vec2(local.x, local.z));
    high = glm::max(high, glm::vec2(local.x, local.z));
  }
  // Spread evenly, about 5000 * 0.05 / 4 = 62 points fall within 0.05 of each x edge, so a gap
  // this wide means the range is not covered.
  EXPECT_NEAR(low.x, -1.0f, 0.05f);
  EXPECT_NEAR(low.y, 0.0f, 0.05f);
  EXPECT_NEAR(high.x, 3.0f, 0.05f);
  EXPECT_NEAR(high.y, 2.0f, 0.05f);
}

TEST_F(ZoneRectangleTest, TheClosestPointIsTheArgumentEvenOutside) {
  const glm::vec3 outside(100, -3, 100);
  ASSERT_FALSE(zone->IsInside(outside));
  EXPECT_EQ(zone->GetClosest(outside), outside);
}

TEST_F(ZoneRectangleTest, SetByBoxColliderTakesTheBoxsLocalFootprint) {
  EXPECT_FALSE(zone->SetByBoxCollider());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no box collider"));
  EXPECT_EQ(zone->min, glm::vec2(-1, 0)) << "left as it was";
  auto& box = zone->GetGameObject().AddComponent<engine::BoxCollider>();
  box.center = {1, 5, -2};
  box.size = {4, 9, 6};
  EXPECT_TRUE(zone->SetByBoxCollider());
  // Centre minus and plus half the size: x gives 1 - 2 and 1 + 2, z gives -2 - 3 and -2 + 3. Only
  // z differs from the fixture's bounds, so z shows that they were replaced.
  EXPECT_EQ(zone->min, glm::vec2(-1, -5));
  EXPECT_EQ(zone->max, glm::vec2(3, 1));
}

}  // namespace
