/*
 * Checks the vector helpers: conversions between 3D and the ground plane, component-wise
 * arithmetic, and a random draw between two ends that may come in either order.
 */
#include "util/ExtensionVector.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

TEST(ExtensionVector, GroundPlaneConversionsDropOrRestoreTheHeight) {
  const glm::vec3 v(1, 2, 3);
  EXPECT_EQ(ExtensionVector::XZ(v), glm::vec3(1, 0, 3));
  EXPECT_EQ(ExtensionVector::ToV2XZ(v), glm::vec2(1, 3));
  EXPECT_EQ(ExtensionVector::ToV3XZ(glm::vec2(4, 5)), glm::vec3(4, 0, 5));
  // The round trip loses the height, so it equals the flattened vector, not the original.
  EXPECT_EQ(ExtensionVector::ToV3XZ(ExtensionVector::ToV2XZ(v)), ExtensionVector::XZ(v));
}

TEST(ExtensionVector, ComponentWiseHelpers) {
  EXPECT_EQ(ExtensionVector::Inverse({2, -4, 0.5f}), glm::vec3(0.5f, -0.25f, 2));
  EXPECT_TRUE(std::isinf(ExtensionVector::Inverse({0, 1, 1}).x)) << "no guard against zero";
  EXPECT_EQ(ExtensionVector::Abs({-1, 2, -3}), glm::vec3(1, 2, 3));
  EXPECT_EQ(ExtensionVector::MultiCoords({1, 2, 3}, {4, -5, 0}), glm::vec3(4, -10, 0));
}

struct RangeCase {
  // In no fixed order; low and high below hold the same ends sorted.
  glm::vec2 ends;
  float low;
  float high;
};

class RandomBetween : public testing::TestWithParam<RangeCase> {};

// Seeded, so the spread of the draws is reproducible.
TEST_P(RandomBetween, StaysBetweenTheEndsInEitherOrder) {
  engine::Random::Global().Seed(7);
  const RangeCase& c = GetParam();
  // Both trackers start at the opposite end, so they reach their targets only if draws really land
  // there.
  float seenLow = c.high;
  float seenHigh = c.low;
  for (int i = 0; i < 2000; ++i) {
    const float r = ExtensionVector::RandomBetween(c.ends);
    ASSERT_GE(r, c.low);
    ASSERT_LE(r, c.high);
    seenLow = std::min(seenLow, r);
    seenHigh = std::max(seenHigh, r);
  }
  // Some draw must come within 1 % of either end: for 2 to 5 that is at most 2.03 and at least
  // 4.97. For equal ends the margin is 0.
  EXPECT_LE(seenLow, c.low + (c.high - c.low) * 0.01f);
  EXPECT_GE(seenHigh, c.high - (c.high - c.low) * 0.01f);
}
INSTANTIATE_TEST_SUITE_P(ExtensionVector, RandomBetween,
                         testing::Values(RangeCase{{5, 2}, 2, 5}, RangeCase{{2, 5}, 2, 5}, RangeCase{{3, 3}, 3, 3},
                                         RangeCase{{-1, -4}, -4, -1}));

}  // namespace
