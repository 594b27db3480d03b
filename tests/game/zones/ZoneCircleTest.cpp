/*
 * Checks a circular zone through its three queries and its Reset. The queries measure differently:
 * IsInside uses the zone's own plane and ignores height along its up axis, GetClosest clamps to a
 * full ball in which height counts, and GetRandomPoint stays in the world's horizontal plane
 * whatever the rotation. Table-driven cases cover the first two, a seeded run of many draws the
 * third. Reset derives the radius from the renderers.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/render/RendererBounds.h"
#include "game/zones/ZoneCircle.h"
#include "support/EngineFixture.h"

namespace {

class ZoneCircleTest : public testing_support::EngineTest {
 protected:
  // The default centre is away from the origin on all three axes, so mixing up local and world
  // coordinates would show.
  ZoneCircle& MakeZone(float radius, const glm::vec3& position = {10, 2, -4}, const glm::quat& rotation = {1, 0, 0, 0}) {
    auto& go = engine::GameObject::Create("Water");
    go.GetTransform().SetPositionAndRotation(position, rotation);
    auto& zone = go.AddComponent<ZoneCircle>();
    zone.radius = radius;
    return zone;
  }
};

struct InsideCase {
  const char* name;
  glm::vec3 offset;  // from the centre, world axes
  bool inside;
};

class ZoneCircleInsideTest : public ZoneCircleTest, public testing::WithParamInterface<InsideCase> {};

// The rim belongs to the disc: (3, 0, 4) is exactly 5 from the centre and counts as inside, while
// 4.01 in z gives just over 5 and does not. Offsets of 500 up or 40 down change nothing.
TEST_P(ZoneCircleInsideTest, TestsTheDiscInTheZonesPlaneIgnoringHeight) {
  const ZoneCircle& zone = MakeZone(5.0f);
  EXPECT_EQ(zone.IsInside(glm::vec3(10, 2, -4) + GetParam().offset), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoneCircleInsideTest,
                         testing::Values(InsideCase{"Centre", {0, 0, 0}, true},
                                         InsideCase{"OnTheRim", {3, 0, 4}, true},
                                         InsideCase{"JustBeyondTheRim", {3, 0, 4.01f}, false},
                                         InsideCase{"HighAboveTheCentre", {0, 500, 0}, true},
                                         InsideCase{"BelowTheRim", {0, -40, -5}, true},
                                         InsideCase{"FarAway", {-20, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneCircleTest, ATiltedZoneMeasuresInItsOwnPlane) {
  // Tipped 90 degrees about x: its up axis is world z, so world z is the ignored height.
  const ZoneCircle& zone = MakeZone(5.0f, {0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  // Only x and y count here. (0, 6) is 6 from the centre and outside, (3, 4) is exactly 5 and
  // inside, and the z values of 50 and 9 are ignored.
  EXPECT_TRUE(zone.IsInside({0, 0, 50}));
  EXPECT_FALSE(zone.IsInside({0, 6, 0}));
  EXPECT_TRUE(zone.IsInside({3, 4, 9}));
}

struct ClosestCase {
  const char* name;
  float radius;
  glm::vec3 offset;
  glm::vec3 expectedOffset;
};

class ZoneCircleClosestTest : public ZoneCircleTest, public testing::WithParamInterface<ClosestCase> {};

// A point outside is scaled back along its line to the centre. (6, 0, 8) has length 10 and is
// halved to (3, 0, 4); (0, 10, 10) has length 14.14 and becomes (0, 3.54, 3.54), so height shrinks
// as well. With radius 0 at the centre the length is 0 too, and the result must still be a proper
// number.
TEST_P(ZoneCircleClosestTest, ClampsToTheBallOfTheRadius) {
  const ClosestCase& c = GetParam();
  const glm::vec3 centre(10, 2, -4);
  const glm::vec3 closest = MakeZone(c.radius).GetClosest(centre + c.offset);
  const glm::vec3 expected = centre + c.expectedOffset;
  EXPECT_NEAR(closest.x, expected.x, 1e-4f);
  EXPECT_NEAR(closest.y, expected.y, 1e-4f);
  EXPECT_NEAR(closest.z, expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneCircleClosestTest,
    testing::Values(ClosestCase{"InsideIsKept", 5, {1, 1, 1}, {1, 1, 1}},
                    ClosestCase{"OnTheBallIsKept", 5, {0, 0, 5}, {0, 0, 5}},
                    ClosestCase{"OutsideComesToTheRim", 5, {6, 0, 8}, {3, 0, 4}},
                    ClosestCase{"HeightIsPulledTowardsTheCentre", 5, {0, 10, 10}, {0, 3.5355339f, 3.5355339f}},
                    ClosestCase{"ZeroRadiusGivesTheCentre", 0, {2, 3, 4}, {0, 0, 0}},
                    ClosestCase{"TheCentreItself", 0, {0, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneCircleTest, RandomPointsLieInTheHorizontalDiscAndGatherTowardsTheRim) {
  // A fixed seed makes the averages below the same on each run.
  engine::Random::Global().Seed(7);
  const glm::vec3 centre(10, 2, -4);
  // The 30 degree tilt is there to show that the points do not follow it: their y stays at the
  // centre's.
  const ZoneCircle& zone = MakeZone(4.0f, centre, glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
  const int draws = 20000;
  double distanceSum = 0.0;
  float farthest = 0.0f;
  for (int i = 0; i < draws; ++i) {
    const glm::vec3 p = zone.GetRandomPoint();
    ASSERT_FLOAT_EQ(p.y, centre.y) << "in the world horizontal plane whatever the rotation";
    const float d = glm::length(p - centre);
    // The small margin allows for rounding in points drawn right at the rim.
    ASSERT_LE(d, 4.0f + 1e-4f);
    // For radius 4 the mean should come to 16 / 9, about 1.78. A uniform disc would give about
    // 2.67, far outside the tolerance of 0.05, so a changed distribution is noticed.
    distanceSum += d;
    farthest = std::max(farthest, d);
  }
  // |u| averages 2/3 in the unit disc and the larger of two draws averages 2/3 of the
  // radius: 4/9 of it in all. A plain uniform disc would average 2/3.
  EXPECT_NEAR(distanceSum / draws, 4.0 * 4.0 / 9.0, 0.05);
  // The mean alone would not notice a disc that is cut short, so some draw must also come close to
  // the full radius of 4.
  EXPECT_GT(farthest, 3.9f);
}

TEST_F(ZoneCircleTest, AZeroRadiusGivesTheCentreAsEveryRandomPoint) {
  const ZoneCircle& zone = MakeZone(0.0f);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(zone.GetRandomPoint(), glm::vec3(10, 2, -4));
}

TEST_F(ZoneCircleTest, ResetFitsTheRadiusToTheRenderersOrOneWithoutAny) {
  ZoneCircle& bare = MakeZone(5.0f);
  // Overwrites the radius of 5 with 1, as there is no renderer to measure.
  bare.Reset();
  EXPECT_FLOAT_EQ(bare.Radius(), 1.0f);

  ZoneCircle& lake = MakeZone(5.0f, {0, 0, 0});
  auto& child = engine::GameObject::Create("Surface");
  child.GetTransform().SetParent(&lake.GetTransform());
  child.AddComponent<engine::TestBoundsRenderer>().size = {6, 0, 8};
  lake.Reset();
  EXPECT_FLOAT_EQ(lake.Radius(), 5.0f) << "half the diagonal of a 6 x 8 box";
}

}  // namespace
