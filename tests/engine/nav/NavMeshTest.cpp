/*
 * Asks a built level for nearest points and paths, and checks both the answers and the refusals.
 * Level() must run first, as queries without a mesh return nothing. A path query has three
 * outcomes here: a complete path, a partial one that stops nearest an unreachable goal, and none
 * when an end lies off the mesh.
 */
#include <optional>

#include <gmock/gmock.h>

#include "NavFixture.h"

namespace {

using navtest::NavTest;
using NavMeshQueryTest = NavTest;

struct SampleCase {
  const char* name;
  glm::vec3 point;
  // From x = 11 the mesh's edge at 10 - 0.6 - 0.2 = 9.2 is 1.8 m away: found with a reach of 2.5,
  // missed with 1.
  float maxDistance;
  std::optional<glm::vec3> expected;  // none: nothing within maxDistance
};

// The mesh floats one cell height (0.1 m) above the ground and keeps the agent radius
// (0.5 m, rounded up to whole 0.2 m cells) plus the ledge cell from the ground's edge.
const SampleCase kSamples[] = {
    {"OnGround", {5, 0, 5}, 0.5f, glm::vec3(5, 0.1f, 5)},
    {"AboveGround", {5, 1.5f, -5}, 2.0f, glm::vec3(5, 0.1f, -5)},
    {"BeyondTheEdgeWithinReach", {11, 0, 0}, 2.5f, glm::vec3(9.2f, 0.1f, 0)},
    {"BeyondTheEdgeOutOfReach", {11, 0, 0}, 1.0f, std::nullopt},
    {"FarAway", {50, 0, 0}, 5.0f, std::nullopt},
    {"InsideTheObstacle", {0, 0.5f, 0}, 0.5f, std::nullopt},
    {"OnTopOfTheObstacle", {0, 3.5f, 0}, 1.0f, glm::vec3(0, 3.1f, 0)},
    {"NegativeDistance", {5, 0, 5}, -1.0f, std::nullopt},
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

class NavMeshSamplePositionTest : public NavTest, public testing::WithParamInterface<SampleCase> {};

TEST_P(NavMeshSamplePositionTest, FindsTheNearestWalkablePointWithinReach) {
  Level();
  const SampleCase& c = GetParam();
  const auto found = engine::NavMesh::SamplePosition(c.point, c.maxDistance);
  ASSERT_EQ(found.has_value(), c.expected.has_value());
  // Both optionals are empty here, and reading either would be undefined.
  if (!found) return;
  EXPECT_NEAR(found->x, c.expected->x, 0.15f);
  // Just over one 0.1 m cell height, so an error of one step passes and two fail.
  EXPECT_NEAR(found->y, c.expected->y, 0.11f);
  EXPECT_NEAR(found->z, c.expected->z, 0.15f);
  EXPECT_LE(glm::distance(*found, c.point), c.maxDistance);
}

INSTANTIATE_TEST_SUITE_P(Table, NavMeshSamplePositionTest, testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshQueryTest, QueriesFindNothingWithoutAMesh) {
  Ground();
  EXPECT_FALSE(engine::NavMesh::HasMesh());
  EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 0}, 5.0f));
  EXPECT_FALSE(engine::NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}));
}

TEST_F(NavMeshQueryTest, PathGoesAroundTheObstacle) {
  Level();
  const auto path = engine::NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0});
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->complete);
  ASSERT_GE(path->corners.size(), 3u) << "a straight line would cross the box";
  EXPECT_NEAR(path->corners.front().x, -6.0f, 0.05f);
  EXPECT_NEAR(path->corners.back().x, 6.0f, 0.05f);
  // Straight across is 12 m; rounding the box past corners near z = 2.8 takes about 14.
  EXPECT_GT(path->Length(), 12.5f);
  for (std::size_t i = 1; i < path->corners.size(); ++i) {
    // Corners can all be clear while the line between two of them cuts the box, so the midpoint is
    // tested.
    const glm::vec3 mid = (path->corners[i - 1] + path->corners[i]) * 0.5f;
    EXPECT_FALSE(InsideObstacle(mid)) << "segment " << i << " crosses the box";
  }
}

TEST_F(NavMeshQueryTest, PathToAnUnreachableIslandStopsNearestIt) {
  Level();
  // The top of the box is walkable but nothing climbs 3 m.
  const auto path = engine::NavMesh::CalculatePath({-6, 0, 0}, {0, 3, 0});
  ASSERT_TRUE(path);
  EXPECT_FALSE(path->complete);
  EXPECT_LT(path->corners.back().y, 0.5f);
  EXPECT_LT(std::abs(path->corners.back().x), 3.5f);
}

TEST_F(NavMeshQueryTest, PathEndsOffTheMeshFindNoPath) {
  Level();
  // Run both ways so that the start and the end are each tried off the mesh.
  EXPECT_FALSE(engine::NavMesh::CalculatePath({-6, 0, 0}, {40, 0, 0}));
  EXPECT_FALSE(engine::NavMesh::CalculatePath({40, 0, 0}, {-6, 0, 0}));
}

}  // namespace
