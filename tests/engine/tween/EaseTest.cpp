/*
 * Checks the easing curves through EaseValue and the numbering through EaseFromId. One test walks
 * the identifiers and demands exact end values, a parameterised test compares chosen points with
 * known results, and the last two cover the numbering and the curves that overshoot. No engine is
 * needed, since both functions are called with plain values.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The comparisons are exact, so a formula that only comes near its end is not enough: 1 - 2^(-10t)
// gives about 0.99902 at t = 1. Times outside 0..1 must give the end values too.
TEST(Ease, EveryIdentifierStartsAtZeroAndEndsAtOne) {
  for (int id = 0; id <= kLastEaseId; ++id) {
    const Ease ease = EaseFromId(id);
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << "ease " << id;
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << "ease " << id;
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << "ease " << id;
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << "ease " << id;
  }
}

// One sample: the curve's value at time t. Despite the name, t is not always 0.5.
struct Midpoint {
  Ease ease;
  float t;
  float expected;
};

class EaseMidpoint : public ::testing::TestWithParam<Midpoint> {};

TEST_P(EaseMidpoint, MatchesTheCurve) {
  const Midpoint m = GetParam();
  EXPECT_NEAR(EaseValue(m.ease, m.t), m.expected, 1e-4f) << "ease " << static_cast<int>(m.ease);
}

// The in-out curves are sampled off centre, as their middle is 0.5 whatever the power: InOutQuad
// gives 2 * 0.25^2 = 0.125 at 0.25 and 1 - 0.125 = 0.875 at 0.75. OutElastic is sampled at 0.075,
// where its sine term is zero and leaves exactly 1. Flash rises to 1 at one third and is back at 0
// at two thirds.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, EaseMidpoint,
    ::testing::Values(Midpoint{Ease::Linear, 0.3f, 0.3f}, Midpoint{Ease::InSine, 0.5f, 0.29289f},
                      Midpoint{Ease::OutSine, 0.5f, 0.70711f}, Midpoint{Ease::InOutSine, 0.25f, 0.14645f},
                      Midpoint{Ease::InQuad, 0.5f, 0.25f}, Midpoint{Ease::OutQuad, 0.5f, 0.75f},
                      Midpoint{Ease::InOutQuad, 0.25f, 0.125f}, Midpoint{Ease::InOutQuad, 0.75f, 0.875f},
                      Midpoint{Ease::InCubic, 0.5f, 0.125f}, Midpoint{Ease::OutCubic, 0.5f, 0.875f},
                      Midpoint{Ease::InOutCubic, 0.25f, 0.0625f}, Midpoint{Ease::InQuart, 0.5f, 0.0625f},
                      Midpoint{Ease::OutQuart, 0.5f, 0.9375f}, Midpoint{Ease::InQuint, 0.5f, 0.03125f},
                      Midpoint{Ease::OutQuint, 0.5f, 0.96875f}, Midpoint{Ease::InExpo, 0.5f, 0.03125f},
                      Midpoint{Ease::OutExpo, 0.5f, 0.96875f}, Midpoint{Ease::InOutExpo, 0.5f, 0.5f},
                      Midpoint{Ease::InCirc, 0.5f, 0.13397f}, Midpoint{Ease::OutCirc, 0.5f, 0.86603f},
                      Midpoint{Ease::InBack, 0.5f, -0.08770f}, Midpoint{Ease::OutBack, 0.5f, 1.08770f},
                      Midpoint{Ease::InOutBack, 0.5f, 0.5f}, Midpoint{Ease::OutBounce, 0.5f, 0.765625f},
                      Midpoint{Ease::InBounce, 0.5f, 0.234375f}, Midpoint{Ease::InOutBounce, 0.5f, 0.5f},
                      Midpoint{Ease::OutElastic, 0.075f, 1.0f}, Midpoint{Ease::InElastic, 0.925f, 0.0f},
                      Midpoint{Ease::Flash, 1.0f / 3.0f, 1.0f}, Midpoint{Ease::Flash, 2.0f / 3.0f, 0.0f},
                      Midpoint{Ease::Unset, 0.5f, 0.75f}));

TEST(Ease, IdentifiersFollowTheAuthoredNumbering) {
  EXPECT_EQ(EaseFromId(1), Ease::Linear);
  EXPECT_EQ(EaseFromId(2), Ease::InSine);
  EXPECT_EQ(EaseFromId(6), Ease::OutQuad);
  EXPECT_EQ(EaseFromId(27), Ease::OutBack);
  EXPECT_EQ(EaseFromId(30), Ease::OutBounce);
  EXPECT_EQ(EaseFromId(35), Ease::InOutFlash);
  // Numbers just past InOutFlash and below zero both give Unset, which the samples above show
  // following OutQuad: 0.75 at the midpoint.
  EXPECT_EQ(EaseFromId(36), Ease::Unset);
  EXPECT_EQ(EaseFromId(-1), Ease::Unset);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// Guards against clamping the result as well as the time. OutElastic at 0.1 is 1 + 2^-1 * sin(30
// degrees) = 1.25, and InElastic at 0.9 mirrors it at -0.25.
TEST(Ease, ElasticAndBackLeaveTheUnitRangeOnTheirWay) {
  EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
  EXPECT_LT(EaseValue(Ease::InElastic, 0.9f), 0.0f);
}

}  // namespace
}  // namespace engine
