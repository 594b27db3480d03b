// PolygonLineRenderer: the closed polygon of vertexNumber corners around the local
// position, first at +y and counter-clockwise, and where the line renderer comes from.
#include "util/PolygonLineRenderer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::LineRenderer;

// The index in the message tells which corner is off when this runs in a loop.
void ExpectPoint(const glm::vec3& actual, const glm::vec3& expected, int index) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << "point " << index;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << "point " << index;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << "point " << index;
}

class PolygonLineRendererTest : public testing_support::EngineTest {
 protected:
  GameObject& ring = GameObject::Create("Ring");
  // Declared after ring because it is added to it; members are initialised in declaration order.
  PolygonLineRenderer& polygon = ring.AddComponent<PolygonLineRenderer>();
};

TEST_F(PolygonLineRendererTest, FourCornersMakeTheClosedSquareAroundTheLocalPosition) {
  GameObject& parent = GameObject::Create("Parent");
  // Far away on purpose: corners built from the world position would be centred on x = 102 instead
  // of 2.
  parent.GetTransform().SetPosition({100, 0, 0});
  ring.GetTransform().SetParent(&parent.GetTransform(), false);
  ring.GetTransform().SetLocalPosition({2, 3, 4});
  polygon.vertexNumber = 4;
  polygon.radius = 1.0f;
  polygon.DrawPolygon();
  const LineRenderer* line = polygon.lineRenderer.Get();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->loop);
  // Four points, not five: the first corner is not repeated, because the loop flag draws the
  // closing edge.
  ASSERT_EQ(line->PositionCount(), 4);
  // Corners are 360 / 4 = 90 degrees apart, running from the top to the left, the bottom and the
  // right.
  const glm::vec3 square[] = {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
  for (int i = 0; i < 4; ++i) ExpectPoint(line->GetPosition(i), glm::vec3(2, 3, 4) + square[i], i);
}

TEST_F(PolygonLineRendererTest, ManyCornersLieOnTheCircleRunningCounterClockwise) {
  // The corner count is left at its default here, which the check below shows to be 360, so
  // neighbouring corners are one degree apart.
  polygon.radius = 2.5f;
  polygon.DrawPolygon();
  const LineRenderer& line = *polygon.lineRenderer;
  ASSERT_EQ(line.PositionCount(), 360);
  for (int i = 0; i < line.PositionCount(); ++i) {
    const glm::vec3 p = line.GetPosition(i);
    EXPECT_NEAR(std::hypot(p.x, p.y), 2.5f, 1e-5f) << i;
    EXPECT_EQ(p.z, 0.0f);
  }
  // A quarter turn from +y counter-clockwise is −x.
  ExpectPoint(line.GetPosition(90), {-2.5f, 0, 0}, 90);
}

// Walks through the three sources in order of preference on one component, so each step depends on
// the state left by the one before.
TEST_F(PolygonLineRendererTest, TheLineIsTheSetOneElseTheObjectsOwnElseANewOne) {
  GameObject& elsewhere = GameObject::Create("Elsewhere");
  LineRenderer& set = elsewhere.AddComponent<LineRenderer>();
  polygon.vertexNumber = 3;
  polygon.lineRenderer = &set;
  polygon.DrawPolygon();
  EXPECT_EQ(set.PositionCount(), 3);
  // While a line is set, drawing must not add another to the polygon's own object.
  EXPECT_EQ(ring.GetComponent<LineRenderer>(), nullptr);

  polygon.lineRenderer.Reset();
  LineRenderer& own = ring.AddComponent<LineRenderer>();
  polygon.DrawPolygon();
  // The line that was found is stored in the field, so later draws use it directly.
  EXPECT_EQ(polygon.lineRenderer.Get(), &own);

  // The field still refers to the destroyed line, which must count as unset and not be drawn into.
  engine::DestroyImmediate(own);
  polygon.DrawPolygon();
  ASSERT_NE(ring.GetComponent<LineRenderer>(), nullptr);
  EXPECT_EQ(polygon.lineRenderer.Get(), ring.GetComponent<LineRenderer>());
  // Exactly one new line was added, and the field points at it.
  EXPECT_EQ(ring.GetComponents<LineRenderer>().size(), 1u);
  EXPECT_EQ(polygon.lineRenderer->PositionCount(), 3);
}

TEST_F(PolygonLineRendererTest, NoCornersIsReportedAndLeavesTheLineAlone) {
  LineRenderer& own = ring.AddComponent<LineRenderer>();
  // A single marker point, to show that the existing line is neither cleared nor overwritten.
  own.SetPositions({{1, 1, 1}});
  polygon.vertexNumber = 0;
  polygon.DrawPolygon();
  // The count is checked before anything is written, so the old point survives and a warning is
  // logged.
  EXPECT_EQ(own.PositionCount(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "set vertexNumber"));
}

TEST_F(PolygonLineRendererTest, AuthoringToolsRunItByName) {
  // Finds the method by its text name, which therefore has to stay the same for callers that use
  // it this way.
  const auto fn = engine::TypeRegistry::Get().FindMethod(typeid(PolygonLineRenderer), "DrawPolygon");
  ASSERT_NE(fn, nullptr);
  polygon.vertexNumber = 5;
  fn(polygon);
  EXPECT_EQ(polygon.lineRenderer->PositionCount(), 5);
}

}  // namespace
