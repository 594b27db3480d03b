/*
 * Checks the meshes built for the primitive shapes: vertex and index counts, bounds, normals and
 * winding. One table lists a case for each shape, and the parameterised tests each run over all of
 * it. The tests after them cover names, clamping of bad sizes, the funnel, the sharing of equal
 * shapes and the identity of copies.
 */
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

using engine::Mesh;
using engine::PrimitiveKind;
using engine::PrimitiveShape;

struct ShapeCase {
  const char* name;
  PrimitiveShape shape;
  std::size_t vertices;
  std::size_t indices;
  glm::vec3 boundsSize;
  bool closedAroundOrigin;  // every normal points away from the centre
};

// Fields that a kind does not use are passed as zero or an empty size in the table.
PrimitiveShape Shape(PrimitiveKind kind, glm::vec3 size, float radius, float inner, float height, int segments) {
  PrimitiveShape s;
  s.kind = kind;
  s.size = size;
  s.radius = radius;
  s.innerRadius = inner;
  s.height = height;
  s.segments = segments;
  return s;
}

// Counts for 8 segments: spheres get 4 rings, capsules 2 rings per half-sphere.
const ShapeCase kShapes[] = {
    {"box", Shape(PrimitiveKind::Box, {1, 2, 3}, 0, 0, 0, 8), 24, 36, {1, 2, 3}, true},
    {"sphere", Shape(PrimitiveKind::Sphere, {}, 2, 0, 0, 8), 45, 144, {4, 4, 4}, true},
    {"cylinder", Shape(PrimitiveKind::Cylinder, {}, 1, 0, 3, 8), 38, 96, {2, 3, 2}, true},
    {"cone", Shape(PrimitiveKind::Cone, {}, 1, 0, 2, 8), 28, 48, {2, 2, 2}, true},
    {"capsule", Shape(PrimitiveKind::Capsule, {}, 0.5f, 0, 3, 8), 54, 192, {1, 3, 1}, true},
    {"plane", Shape(PrimitiveKind::Plane, {4, 9, 6}, 0, 0, 0, 8), 4, 6, {4, 0, 6}, false},
    {"ring", Shape(PrimitiveKind::Ring, {}, 2, 1, 0, 8), 18, 48, {4, 0, 4}, false},
};

class PrimitiveShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapes, HaveTheExpectedVertexAndIndexCounts) {
  const Mesh m = engine::BuildPrimitive(GetParam().shape);
  // Round shapes repeat the first column of vertices at the seam, so 8 segments take 9 columns.
  // The sphere has 9 x 5 = 45 vertices for its 4 rings, and the flat ring 9 x 2 = 18. The box has
  // 4 for each of its 6 faces, 24 in all, since its corners need a separate normal per face.
  EXPECT_EQ(m.vertices.size(), GetParam().vertices);
  EXPECT_EQ(m.indices.size(), GetParam().indices);
  // An index past the end would read outside the vertex array when drawn.
  for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
}

TEST_P(PrimitiveShapes, BoundsHaveTheAuthoredSizeAroundTheOrigin) {
  const engine::Bounds b = engine::BuildPrimitive(GetParam().shape).LocalBounds();
  // The plane is given a y of 9 and must still come out with no height.
  const glm::vec3 expected = GetParam().boundsSize;
  EXPECT_NEAR(b.Size().x, expected.x, 1e-4f);
  EXPECT_NEAR(b.Size().y, expected.y, 1e-4f);
  EXPECT_NEAR(b.Size().z, expected.z, 1e-4f);
  EXPECT_NEAR(glm::length(b.Center()), 0.0f, 1e-4f);
}

TEST_P(PrimitiveShapes, NormalsAreUnitAndPointOutwards) {
  const Mesh m = engine::BuildPrimitive(GetParam().shape);
  for (const engine::Vertex& v : m.vertices) {
    ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    // The closed shapes are centred on the origin, so an outward normal leans the same way as its
    // vertex's position. The flat ones must point straight up.
    if (GetParam().closedAroundOrigin) EXPECT_GT(glm::dot(v.normal, v.position), 0.0f) << "at " << v.position.y;
    else EXPECT_NEAR(v.normal.y, 1.0f, 1e-6f);
  }
}

TEST_P(PrimitiveShapes, TrianglesFaceTheWayTheirNormalsPoint) {
  const Mesh m = engine::BuildPrimitive(GetParam().shape);
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const engine::Vertex& a = m.vertices[m.indices[t]];
    const engine::Vertex& b = m.vertices[m.indices[t + 1]];
    const engine::Vertex& c = m.vertices[m.indices[t + 2]];
    // The cross product of two edges, taken in index order, points to the side from which the
    // triangle runs counter-clockwise. Adding up the three normals evens out their tilt on curved
    // surfaces before the two are compared.
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-8f) continue;  // the seam of a zero-length capsule body
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveShapes, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(Primitives, NamesRoundTripAndUnknownNamesAreRefused) {
  for (const auto& c : kShapes) {
    const auto kind = engine::PrimitiveKindFromName(c.name);
    ASSERT_TRUE(kind.has_value()) << c.name;
    EXPECT_EQ(engine::PrimitiveKindName(*kind), c.name);
  }
  // There are no aliases, and case matters: the box answers to "box" alone.
  EXPECT_FALSE(engine::PrimitiveKindFromName("cube").has_value());
  EXPECT_FALSE(engine::PrimitiveKindFromName("Box").has_value());
}

TEST(Primitives, NonsenseSizesAreClampedToAUsableMesh) {
  const Mesh sphere = engine::MakeSphere(-1.0f, 1);  // 3 segments, tiny radius
  // Three segments need 4 columns with the seam, and 3 rows of them make 12 vertices.
  EXPECT_EQ(sphere.vertices.size(), 3u * 4u);
  const Mesh ring = engine::MakeRing(5.0f, 2.0f, 8);  // hole larger than the ring: a disc
  // The outer radius of 2 is kept, so the width is 4; it is the hole that gives way.
  EXPECT_NEAR(ring.LocalBounds().Size().x, 4.0f, 1e-4f);
}

TEST(Primitives, FunnelWidensFromBottomToTopWithUvUpTheSide) {
  const Mesh m = engine::MakeFunnel(0.5f, 3.0f, 8.0f, 2.0f, 16, 10);
  // 10 steps up the side take 11 rows, and 16 segments take 17 columns with the seam.
  EXPECT_EQ(m.vertices.size(), 11u * 17u);
  for (const engine::Vertex& v : m.vertices) {
    const float radius = glm::length(glm::vec2(v.position.x, v.position.z));
    const float t = v.position.y / 8.0f;
    EXPECT_NEAR(v.uv.y, t, 1e-5f);
    // The fourth argument is the exponent of the curve, here 2. Halfway up, t = 0.5 and the radius
    // is 0.5 + 2.5 x 0.25 = 1.125, narrower than the 1.75 of a straight cone.
    EXPECT_NEAR(radius, 0.5f + 2.5f * t * t, 1e-4f);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
}

TEST(Primitives, EqualShapesShareOneMeshWhileHeld) {
  PrimitiveShape s;
  s.kind = PrimitiveKind::Cone;
  // Both pointers are held to the end of the test, so the mesh stays alive and its address can be
  // compared.
  auto a = engine::SharedPrimitive(s);
  auto b = engine::SharedPrimitive(s);
  EXPECT_EQ(a.get(), b.get());
  s.radius = 0.75f;
  EXPECT_NE(engine::SharedPrimitive(s).get(), a.get());
}

TEST(Primitives, CopiesOfAMeshAreOtherMeshesForTheGpu) {
  Mesh m = engine::MakeBox({1, 1, 1});
  const Mesh copy = m;
  // The copy has the same contents but its own id, so changes to one cannot be taken for changes
  // to the other.
  EXPECT_NE(copy.Id(), m.Id());
  const auto revision = m.Revision();
  m.Clear();
  // Changing a mesh keeps its id and raises its revision, which is how a stale upload can be told
  // from a current one.
  EXPECT_GT(m.Revision(), revision);
}

}  // namespace
