/*
 * Checks line simplification that keeps the two ends and those points between them that lie
 * farther from the simplified line than a tolerance. SimplifyIndices yields the positions of the
 * kept points and Simplify the points themselves, so the tests hold one against the other, in the
 * plane and in space.
 */
#include "engine/anim/LineUtility.h"

#include <gtest/gtest.h>

namespace {

using engine::LineUtility;
using Indices = std::vector<std::size_t>;

struct Case2 {
  const char* name;
  std::vector<glm::vec2> points;
  float tolerance;
  Indices kept;
};

class Simplify2D : public testing::TestWithParam<Case2> {};

TEST_P(Simplify2D, KeepsThePointsOutsideTheTolerance) {
  const Case2& c = GetParam();
  EXPECT_EQ(LineUtility::SimplifyIndices(c.points, c.tolerance), c.kept);
  std::vector<glm::vec2> expected;
  for (std::size_t i : c.kept) expected.push_back(c.points[i]);
  EXPECT_EQ(LineUtility::Simplify(c.points, c.tolerance), expected);
}

// An L-shaped line with a small bump on its first leg.
const std::vector<glm::vec2> kCorner{{0, 0}, {1, 0.05f}, {2, 0}, {2, 1}, {2, 2}};

// The bump is 0.05 off its leg, so it goes at tolerance 0.1 and stays at 0.01. At tolerance 0 a
// point exactly on the line still goes. In the closed loop both ends coincide, so distance is
// taken to that point: (2,0) is 2 away and stays, then (1,1) is 1 off the new leg, under 1.2, and
// goes.
INSTANTIATE_TEST_SUITE_P(
    LineUtility, Simplify2D,
    testing::Values(Case2{"Corner", kCorner, 0.1f, {0, 2, 4}}, Case2{"CornerAndBump", kCorner, 0.01f, {0, 1, 2, 4}},
                    Case2{"AllWithin", kCorner, 5.0f, {0, 4}},
                    Case2{"Collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0.0f, {0, 3}},
                    Case2{"ZeroToleranceKeepsBends", {{0, 0}, {1, 0.001f}, {2, 0}}, 0.0f, {0, 1, 2}},
                    Case2{"ClosedLoop", {{0, 0}, {1, 1}, {2, 0}, {0, 0}}, 1.2f, {0, 2, 3}},
                    Case2{"TwoPoints", {{0, 0}, {5, 5}}, 1.0f, {0, 1}}, Case2{"Empty", {}, 1.0f, {}}),
    [](const testing::TestParamInfo<Case2>& info) { return std::string(info.param.name); });

struct Case3 {
  float tolerance;
  Indices kept;
};

class Simplify3D : public testing::TestWithParam<Case3> {};

// A bend out of the x–y plane: (1,0,0.5) is 0.5 off the chord, (2,0,0) about 0.24 off
// the second leg.
TEST_P(Simplify3D, MeasuresDistanceInSpace) {
  const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0.5f}, {2, 0, 0}, {3, 0, 0}};
  EXPECT_EQ(LineUtility::SimplifyIndices(points, GetParam().tolerance), GetParam().kept);
  EXPECT_EQ(LineUtility::Simplify(points, GetParam().tolerance).size(), GetParam().kept.size());
}
INSTANTIATE_TEST_SUITE_P(LineUtility, Simplify3D,
                         testing::Values(Case3{0.1f, {0, 1, 2, 3}}, Case3{0.3f, {0, 1, 3}}, Case3{0.6f, {0, 3}}));

TEST(LineUtility, LongSampledLineKeepsEndsAndTheOnlyCorner) {
  std::vector<glm::vec2> points;
  for (int i = 0; i <= 10000; ++i) points.emplace_back(static_cast<float>(i), 0.0f);
  // Starts at 1 because the first loop already added the corner. That makes 20001 points, with the
  // corner at index 10000 and the end at 20000.
  for (int i = 1; i <= 10000; ++i) points.emplace_back(10000.0f, static_cast<float>(i));
  EXPECT_EQ(LineUtility::SimplifyIndices(points, 0.01f), (Indices{0, 10000, 20000}));
}

}  // namespace
