/*
 * Checks the ribbon mesh that a line renderer builds from its points for a given viewer, and the
 * access to those points. The fixture gives each test a fresh line on its own object.
 */
#include "engine/render/LineRenderer.h"

#include <stdexcept>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class LineRendererTest : public testing_support::EngineTest {
 protected:
  engine::LineRenderer& line = engine::GameObject::Create("Line").AddComponent<engine::LineRenderer>();
};

TEST_F(LineRendererTest, OpenLinesGetTwoVerticesPerPointAndLoopsOneMorePair) {
  // Four points give 4 x 2 = 8 vertices and three segments of two triangles. Closing the loop adds
  // a pair and a fourth segment: 10 vertices, 8 triangles.
  line.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
  EXPECT_EQ(line.BuildRibbon({0, 10, 0}).vertices.size(), 8u);
  EXPECT_EQ(line.BuildRibbon({0, 10, 0}).TriangleCount(), 6u);
  line.loop = true;
  EXPECT_EQ(line.BuildRibbon({0, 10, 0}).vertices.size(), 10u);
  EXPECT_EQ(line.BuildRibbon({0, 10, 0}).TriangleCount(), 8u);
}

TEST_F(LineRendererTest, TheRibbonHasTheWidthAndFacesTheViewer) {
  line.width = 0.4f;
  line.SetPositions({{0, 0, 0}, {4, 0, 0}});
  const engine::Mesh& m = line.BuildRibbon({2, 0, 10});  // seen from +z
  ASSERT_EQ(m.vertices.size(), 4u);
  const glm::vec3 across = m.vertices[1].position - m.vertices[0].position;
  EXPECT_NEAR(glm::length(across), 0.4f, 1e-5f);
  // The line runs along x and the viewer looks along z, which leaves y for the width. The sign is
  // dropped because either side may come first.
  EXPECT_NEAR(std::abs(across.y), 0.4f, 1e-5f);  // spread across the view, not towards it
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
  line.GetTransform().SetPosition({10, 0, 0});
  line.SetPositions({{0, 1, 0}, {0, 2, 0}});
  // Points count as world positions until useWorldSpace is cleared, so the object's own position
  // has no effect here.
  EXPECT_EQ(line.WorldPosition(1), glm::vec3(0, 2, 0));
  line.useWorldSpace = false;
  EXPECT_EQ(line.WorldPosition(1), glm::vec3(10, 2, 0));
  EXPECT_NEAR(line.WorldBounds().Center().x, 10.0f, 1e-5f);
}

TEST_F(LineRendererTest, PositionAccessChecksTheIndex) {
  line.SetPositionCount(3);
  line.SetPosition(2, {1, 2, 3});
  EXPECT_EQ(line.GetPosition(2), glm::vec3(1, 2, 3));
  // With three points, index 3 is the first one past the end.
  EXPECT_THROW(line.SetPosition(3, {}), engine::PositionIndexException);
  EXPECT_THROW(line.GetPosition(-1), engine::PositionIndexException);
}

TEST_F(LineRendererTest, FewerThanTwoPointsDrawNothing) {
  line.SetPositions({{1, 1, 1}});
  engine::DrawList list;
  line.CollectDrawItems({}, list);
  EXPECT_TRUE(list.empty());
}

}  // namespace
