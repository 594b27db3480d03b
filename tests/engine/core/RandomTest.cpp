/*
 * Checks that a seed fixes the random sequence and that each kind of draw keeps to its bounds.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

TEST(RandomTest, SameSeedSameSequence) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 16; ++i) {
    const float x = a.Range(0.0f, 1.0f);
    EXPECT_EQ(x, b.Range(0.0f, 1.0f));
    differs = differs || x != c.Range(0.0f, 1.0f);
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
  engine::Random r(7);
  std::set<int> ints;
  for (int i = 0; i < 5000; ++i) {
    const float f = r.Range(5.0f, 2.0f);  // ends in either order
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 5.0f);
    // The upper end is left out for ints, unlike floats: -2 to 3 gives -2, -1, 0, 1 and 2, the
    // five values counted after the loop.
    const int n = r.Range(-2, 3);
    EXPECT_GE(n, -2);
    EXPECT_LT(n, 3);
    ints.insert(n);
    const glm::vec2 p = r.InsideUnitCircle();
    EXPECT_LE(std::hypot(p.x, p.y), 1.0f + 1e-6f);
  }
  EXPECT_EQ(ints.size(), 5u);
  EXPECT_EQ(r.Range(4, 4), 4) << "an empty int range gives its start";
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
