/*
 * Checks that shapes added to the geometry under a placement keep the facing and bookkeeping a
 * navigation mesh build relies on. Two parameterised tests run each placement, mirrored and
 * unevenly scaled ones included, and judge facing by the sign of a dot product, so the vectors
 * need no normalising. A plain test then mixes two triangle calls to check winding, walkable flags
 * and index offsets.
 */
#include <gmock/gmock.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/nav/NavMeshGeometry.h"

namespace {

using engine::NavMeshGeometry;

// Recast's own test of which way a triangle faces.
glm::vec3 Normal(const NavMeshGeometry& g, std::size_t triangle) {
  const auto& v = g.Vertices();
  const auto& i = g.Indices();
  const glm::vec3 a = v[static_cast<std::size_t>(i[triangle * 3])];
  const glm::vec3 b = v[static_cast<std::size_t>(i[triangle * 3 + 1])];
  const glm::vec3 c = v[static_cast<std::size_t>(i[triangle * 3 + 2])];
  return glm::cross(b - a, c - a);
}

glm::vec3 Centroid(const NavMeshGeometry& g, std::size_t triangle) {
  glm::vec3 sum(0.0f);
  for (int k = 0; k < 3; ++k) sum += g.Vertices()[static_cast<std::size_t>(g.Indices()[triangle * 3 + k])];
  return sum / 3.0f;
}

struct Placement {
  const char* name;
  glm::mat4 localToWorld;
};

// Defined above kPlacements, since the globals of one file are initialised from top to bottom.
const glm::mat4 kIdentity(1.0f);
const Placement kPlacements[] = {
    {"Identity", kIdentity},
    {"Moved", glm::translate(kIdentity, {3, 1, -2})},
    {"Turned", glm::rotate(kIdentity, glm::radians(37.0f), {0, 1, 0})},
    {"Mirrored", glm::scale(kIdentity, {-1, 1, 1})},
    {"Stretched", glm::scale(glm::rotate(kIdentity, glm::radians(20.0f), {1, 0, 1}), {3, 0.5f, 2})},
    {"UpsideDown", glm::rotate(kIdentity, glm::radians(180.0f), {1, 0, 0})},
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class NavMeshGeometryPlacementTest : public testing::TestWithParam<Placement> {};

TEST_P(NavMeshGeometryPlacementTest, QuadFacesItsLocalUp) {
  NavMeshGeometry g;
  g.AddQuad(GetParam().localToWorld, {2, 3}, true);
  // With w = 0 the move is dropped and just the turn and scale act on the direction.
  const glm::vec3 up = glm::vec3(GetParam().localToWorld * glm::vec4(0, 1, 0, 0));
  ASSERT_EQ(g.TriangleCount(), 2u);
  for (std::size_t t = 0; t < 2; ++t) EXPECT_GT(glm::dot(Normal(g, t), up), 0.0f) << "triangle " << t;
}

TEST_P(NavMeshGeometryPlacementTest, BoxFacesOutwardsAndIsSolid) {
  NavMeshGeometry g;
  g.AddBox(GetParam().localToWorld, {1, 2, 3}, true);
  // Column 3 holds the translation, which is where the box's own origin lands; in a convex box
  // each outward face points away from it.
  const glm::vec3 center = glm::vec3(GetParam().localToWorld[3]);
  ASSERT_EQ(g.TriangleCount(), 12u);
  for (std::size_t t = 0; t < 12; ++t)
    EXPECT_GT(glm::dot(Normal(g, t), Centroid(g, t) - center), 0.0f) << "triangle " << t;
  ASSERT_EQ(g.Solids().size(), 1u);
  // Half of {1, 2, 3}, even under the Stretched placement: the extents stay in local units.
  EXPECT_EQ(g.Solids()[0].halfExtents, glm::vec3(0.5f, 1.0f, 1.5f));
}

INSTANTIATE_TEST_SUITE_P(Table, NavMeshGeometryPlacementTest, testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshGeometryTest, TrianglesKeepTheirWindingAndIndexAfterEarlierShapes) {
  NavMeshGeometry g;
  g.AddTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, false);
  const glm::vec3 verts[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  const int tris[] = {0, 1, 2};
  g.AddTriangles(glm::translate(kIdentity, {5, 0, 0}), verts, tris, true);
  ASSERT_EQ(g.TriangleCount(), 2u);
  EXPECT_EQ(g.Walkable(), (std::vector<unsigned char>{0, 1}));
  EXPECT_GT(Normal(g, 0).y, 0.0f);
  EXPECT_LT(Normal(g, 1).y, 0.0f) << "code-set triangles are taken as wound";
  // Index 3 opens the second triangle: without an offset by the 3 earlier vertices it would give
  // (0, 0, 0).
  EXPECT_EQ(g.Vertices()[static_cast<std::size_t>(g.Indices()[3])], glm::vec3(5, 0, 0));
}

}  // namespace
