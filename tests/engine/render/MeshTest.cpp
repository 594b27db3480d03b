/*
 * Checks the making of flat-shaded copies of meshes and the upkeep of a mesh's bounds. The first
 * test runs over several primitive shapes, builds each one smooth and compares its faceted copy
 * with it triangle by triangle.
 */
#include "engine/render/Mesh.h"

#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/Primitives.h"

namespace {

struct Shape {
  const char* name;
  engine::PrimitiveShape shape;
};

class FacetedTest : public testing::TestWithParam<Shape> {};

// Each face of the faceted copy stands alone and carries its own normal, at right angles to
// it and turned outwards: the lit shader reads it as it comes.
TEST_P(FacetedTest, EveryFaceHasItsOwnVerticesAndItsOutwardFaceNormal) {
  const engine::Mesh smooth = engine::BuildPrimitive(GetParam().shape);
  const engine::Mesh flat = engine::Faceted(smooth);
  ASSERT_EQ(flat.TriangleCount(), smooth.TriangleCount());
  // As many vertices as indices means that no two triangles share one, which is what lets each
  // face have its own normal.
  ASSERT_EQ(flat.vertices.size(), flat.indices.size());
  const glm::vec3 centre = smooth.LocalBounds().Center();
  for (std::size_t i = 0; i < flat.indices.size(); i += 3) {
    const engine::Vertex& a = flat.vertices[flat.indices[i]];
    const engine::Vertex& b = flat.vertices[flat.indices[i + 1]];
    const engine::Vertex& c = flat.vertices[flat.indices[i + 2]];
    EXPECT_EQ(a.normal, b.normal);
    EXPECT_EQ(a.normal, c.normal);
    EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
    // A normal at right angles to two edges of a triangle is at right angles to its whole plane.
    EXPECT_NEAR(glm::dot(a.normal, b.position - a.position), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(a.normal, c.position - a.position), 0.0f, 1e-4f);
    // The winding still faces where the normal points.
    EXPECT_GE(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0.0f);
    // Planes and rings are flat sheets with no inside, so outward means nothing for them. The
    // other shapes are convex, so the vector from the centre to a face's middle leaves through
    // that face.
    if (GetParam().shape.kind != engine::PrimitiveKind::Plane && GetParam().shape.kind != engine::PrimitiveKind::Ring) {
      EXPECT_GE(glm::dot(a.normal, (a.position + b.position + c.position) / 3.0f - centre), -1e-4f) << "outward";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FacetedTest,
    testing::Values(Shape{"Box", {engine::PrimitiveKind::Box, {2, 1, 3}}},
                    Shape{"Sphere", {engine::PrimitiveKind::Sphere, {1, 1, 1}, 1.5f, 0.25f, 1, 12}},
                    Shape{"Cone", {engine::PrimitiveKind::Cone, {1, 1, 1}, 1, 0.25f, 2, 8}},
                    Shape{"Capsule", {engine::PrimitiveKind::Capsule, {1, 1, 1}, 0.5f, 0.25f, 2, 10}},
                    Shape{"Ring", {engine::PrimitiveKind::Ring, {1, 1, 1}, 1, 0.5f, 1, 16}},
                    Shape{"Plane", {engine::PrimitiveKind::Plane, {4, 1, 4}}}),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST(Mesh, BoundsFollowTheMeshAfterItIsMarkedChanged) {
  engine::Mesh m = engine::MakeBox({2, 2, 2});
  EXPECT_EQ(m.LocalBounds().Max(), glm::vec3(1, 1, 1));
  for (engine::Vertex& v : m.vertices) v.position *= 3.0f;
  // Writing to the vertices directly goes past the mesh, and the bounds were already read once, so
  // this call is what makes them be worked out anew. AddVertex below needs no such call: the next
  // read takes in x = 10 by itself.
  m.MarkChanged();
  EXPECT_EQ(m.LocalBounds().Max(), glm::vec3(3, 3, 3));
  m.AddVertex({10, 0, 0}, {0, 1, 0});
  EXPECT_EQ(m.LocalBounds().Max().x, 10.0f) << "a vertex added before the mark counts too";
}

}  // namespace
