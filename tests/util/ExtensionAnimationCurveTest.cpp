#include "util/ExtensionAnimationCurve.h"

#include <cmath>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "util/Exceptions.h"

namespace {

using engine::AnimationCurve;
using Calc = ExtensionAnimationCurve;

// Values between 1 and 2 come in float steps of 1.2e-7; over a 2e-6 window that is 0.06 of slope.
constexpr float kSlopeTolerance = 0.07f;

class StraightSlope : public testing::TestWithParam<float> {};

// The window is one-sided at the ends of the key range, two-sided inside.
TEST_P(StraightSlope, IsTheLinesSlopeEverywhere) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_NEAR(Calc::Differentiate(line, GetParam()), 2.0f, kSlopeTolerance) << GetParam();
}
INSTANTIATE_TEST_SUITE_P(ExtensionAnimationCurve, StraightSlope, testing::Values(0.0f, 0.25f, 0.5f, 0.999f, 1.0f));

TEST(ExtensionAnimationCurve, SlopeOfTheEaseCurve) {
  // d/dt (3t² − 2t³) = 6t − 6t²; flat at the ends.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(Calc::Differentiate(ease, 0.5f), 1.5f, 0.02f);
  EXPECT_NEAR(Calc::Differentiate(ease, 0.25f), 1.125f, 0.02f);
  EXPECT_NEAR(Calc::Differentiate(ease, 0.0f), 0.0f, 0.02f);
}

TEST(ExtensionAnimationCurve, ExplicitRangeClampsTheWindow) {
  // The window [0.5, 0.5 + Delta] lies on the flat part past the last key.
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 0.5f, 1);
  EXPECT_EQ(Calc::Differentiate(line, 0.5f, 0.5f, 2.0f), 0.0f);
  EXPECT_NEAR(Calc::Differentiate(line, 0.5f, 0.0f, 0.5f), 2.0f, kSlopeTolerance);
}

TEST(ExtensionAnimationCurve, CurveWithoutKeysHasNoRange) {
  EXPECT_THROW(Calc::Differentiate(AnimationCurve(), 0.5f), ArgumentOutOfRangeException);
}

TEST(ExtensionAnimationCurve, PointSlopesSampleTheUnitIntervalWithoutItsEnd) {
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  const auto slopes = Calc::GetPointSlopes(ease, 4);
  const std::vector<float> sampled(slopes.begin(), slopes.end());
  ASSERT_EQ(sampled.size(), 4u);
  for (std::size_t i = 0; i < sampled.size(); ++i)
    EXPECT_EQ(sampled[i], Calc::Differentiate(ease, static_cast<float>(i) / 4.0f)) << i;
}

TEST(ExtensionAnimationCurve, PointSlopesComputeOnlyWhenIterated) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  const auto slopes = Calc::GetPointSlopes(curve, 2);
  curve = AnimationCurve::Linear(0, 0, 1, 3);  // changed after the sequence was made
  for (const float s : slopes) EXPECT_NEAR(s, 3.0f, kSlopeTolerance);
  // A second iteration starts again at the first sample.
  EXPECT_EQ(std::distance(slopes.begin(), slopes.end()), 2);
  EXPECT_NEAR(*slopes.begin(), 3.0f, kSlopeTolerance);
}

TEST(ExtensionAnimationCurve, PointSlopesCannotBeRewoundInPlace) {
  const AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  auto it = Calc::GetPointSlopes(curve, 3).begin();
  ++it;
  EXPECT_THROW(it.Reset(), NotSupportedException);
}

struct IntegrateCase {
  const char* name;
  AnimationCurve curve;
  float xStart;
  float xEnd;
  int slices;
  float expected;
};

class Integrate : public testing::TestWithParam<IntegrateCase> {};

TEST_P(Integrate, SumsTrapezoids) {
  const IntegrateCase& c = GetParam();
  EXPECT_NEAR(Calc::Integrate(c.curve, c.xStart, c.xEnd, c.slices), c.expected, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(
    ExtensionAnimationCurve, Integrate,
    testing::Values(IntegrateCase{"ConstantOneSlice", AnimationCurve({{0, 3, 0, 0}}), 0, 2, 1, 6},
                    IntegrateCase{"ConstantSevenSlices", AnimationCurve({{0, 3, 0, 0}}), 0, 2, 7, 6},
                    IntegrateCase{"Line", AnimationCurve::Linear(0, 0, 1, 1), 0, 1, 4, 0.5f},
                    // One slice over a curved segment is the single trapezoid: (0 + 1) / 2.
                    IntegrateCase{"EaseOneSlice", AnimationCurve::EaseInOut(0, 0, 1, 1), 0, 1, 1, 0.5f},
                    // 3t² − 2t³ from 0 to 0.5 is 1/8 − 1/32.
                    IntegrateCase{"EaseHalf", AnimationCurve::EaseInOut(0, 0, 1, 1), 0, 0.5f, 200, 0.09375f},
                    // Past the last key the value 1 is held: 0.5 + 1.
                    IntegrateCase{"HeldEnd", AnimationCurve::EaseInOut(0, 0, 1, 1), 0, 2, 400, 1.5f},
                    IntegrateCase{"Reversed", AnimationCurve::Linear(0, 0, 1, 1), 1, 0, 4, -0.5f}),
    [](const testing::TestParamInfo<IntegrateCase>& info) { return std::string(info.param.name); });

TEST(ExtensionAnimationCurve, DerivativeWithoutSmoothingHasOneKeyPerSample) {
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  const AnimationCurve before = ease;
  const AnimationCurve d = Calc::Derivative(ease, 10, 0.0f);
  ASSERT_EQ(d.Length(), 10u);
  for (std::size_t i = 0; i < d.Length(); ++i) {
    const float t = static_cast<float>(i) / 10.0f;
    EXPECT_FLOAT_EQ(d[i].time, t);
    EXPECT_NEAR(d[i].value, 6 * t - 6 * t * t, 0.02f) << i;
    EXPECT_EQ(d[i].inTangent, d[i].outTangent) << "tangents smoothed to one slope";
  }
  EXPECT_NEAR(d.Evaluate(0.45f), 6 * 0.45f - 6 * 0.45f * 0.45f, 0.05f);
  EXPECT_EQ(ease, before);
}

TEST(ExtensionAnimationCurve, DerivativeSmoothingThinsOutTheSamples) {
  // A straight line has one slope: only the first and last samples survive.
  const AnimationCurve line = Calc::Derivative(AnimationCurve::Linear(0, 0, 1, 2), 20, 0.1f);
  ASSERT_EQ(line.Length(), 2u);
  EXPECT_EQ(line[0].time, 0.0f);
  EXPECT_FLOAT_EQ(line[1].time, 19.0f / 20.0f);
  EXPECT_NEAR(line.Evaluate(0.5f), 2.0f, kSlopeTolerance);

  // The ease curve's parabola of slopes keeps more than its ends, fewer than all samples.
  const AnimationCurve ease = Calc::Derivative(AnimationCurve::EaseInOut(0, 0, 1, 1), 20, 0.05f);
  EXPECT_GT(ease.Length(), 2u);
  EXPECT_LT(ease.Length(), 20u);
}

}  // namespace
