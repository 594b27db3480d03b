/*
 * Pins down a keyframe curve that is evaluated segment by segment with Hermite interpolation, from
 * plain sampling to editing and storage. The parameterized suites feed time and value pairs
 * through one small curve, and the plain tests build their own curves for edge cases such as no
 * keys, one key or two keys at one time. The editing tests rely on the keys staying sorted by time
 * with no time used twice, so an index returned by one call is what the next call must use. The
 * last tests send a curve through its JSON codec and back.
 */
#include "engine/anim/AnimationCurve.h"

#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

struct Sample {
  float time;
  float expected;
};

// Keyframe fields are time, value, in tangent and out tangent. With flat tangents each half is a
// smooth step scaled by 10, so at 1.75 the second segment is three quarters through and gives 10 ·
// (1 − 0.84375) = 1.5625.
AnimationCurve Peak() { return AnimationCurve({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}}); }

class EaseInOutSample : public testing::TestWithParam<Sample> {};

// 3t² − 2t³ inside, the end values held outside.
TEST_P(EaseInOutSample, FollowsSmoothStepAndHoldsEnds) {
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(GetParam().time), GetParam().expected, 1e-6f);
}
// Worked sample: at 0.25, 3 · 0.0625 − 2 · 0.015625 = 0.15625. The times -5 and 7 lie outside the
// keys and read the nearest end value.
INSTANTIATE_TEST_SUITE_P(AnimationCurve, EaseInOutSample,
                         testing::Values(Sample{-5, 0}, Sample{0, 0}, Sample{0.25f, 0.15625f}, Sample{0.5f, 0.5f},
                                         Sample{0.75f, 0.84375f}, Sample{1, 1}, Sample{7, 1}));

class PeakSample : public testing::TestWithParam<Sample> {};

// Each time falls into its own segment; the keys are hit exactly.
TEST_P(PeakSample, PicksTheSegmentOfTheTime) {
  EXPECT_NEAR(Peak().Evaluate(GetParam().time), GetParam().expected, 1e-5f);
}
INSTANTIATE_TEST_SUITE_P(AnimationCurve, PeakSample,
                         testing::Values(Sample{0, 0}, Sample{0.5f, 5}, Sample{1, 10}, Sample{1.5f, 5},
                                         Sample{1.75f, 1.5625f}, Sample{2, 0}, Sample{3, 0}, Sample{-1, 0}));

TEST(AnimationCurve, TangentsAreScaledByTheSegmentLength) {
  // Hermite with unit slopes over a 2 s segment: 2·(2s³ − 3s² + s) at s = t / 2.
  const AnimationCurve wave({{0, 0, 0, 1}, {2, 0, 1, 0}});
  // Here s = 0.25, so 2 · (0.03125 − 0.1875 + 0.25) = 0.1875. If the slopes were not multiplied by
  // the segment length of 2, the result would be half of that.
  EXPECT_NEAR(wave.Evaluate(0.5f), 0.1875f, 1e-6f);
  EXPECT_NEAR(wave.Evaluate(1.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(wave.Evaluate(1.5f), -0.1875f, 1e-6f);
}

TEST(AnimationCurve, LinearIsAStraightLine) {
  // The slope is (6 − 2) / (3 − 1) = 2, and the line through (1, 2) with that slope is 2t. Both
  // facing tangents must hold it, or the Hermite segment would bend.
  const AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
  for (const float t : {1.0f, 1.3f, 2.0f, 2.9f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-5f) << t;
  EXPECT_FLOAT_EQ(line.keys[0].outTangent, 2.0f);
  EXPECT_FLOAT_EQ(line.keys[1].inTangent, 2.0f);
}

TEST(AnimationCurve, DegenerateCurves) {
  // A curve without keys reads 0, and a curve with one key reads that key's value at any time,
  // whatever its tangents are.
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
  const AnimationCurve single({{2, 7, 1, 1}});
  for (const float t : {-1.0f, 2.0f, 9.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f);
  // Both keys at one time: no division by zero, the first value up to that time.
  const AnimationCurve flat = AnimationCurve::Linear(1, 3, 1, 5);
  EXPECT_EQ(flat.Evaluate(0), 3.0f);
  EXPECT_EQ(flat.Evaluate(2), 5.0f);
  // A slope of (5 − 3) / 0 has no finite value, so the tangent is stored as 0.
  EXPECT_EQ(flat.keys[0].outTangent, 0.0f);
  EXPECT_EQ(Peak().Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f) << "NaN reads the first key";
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueUntilTheNextKey) {
  const float inf = std::numeric_limits<float>::infinity();
  // Put into the Hermite formula, an infinite tangent would give an infinite result, so such a
  // segment has to be handled apart. The jump happens exactly at the next key's time, not before
  // it.
  const AnimationCurve step({{0, 1, 0, inf}, {1, 4, 0, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 4.0f);
}

TEST(AnimationCurve, BuildingFromKeysOrdersThemByTime) {
  const AnimationCurve c({{2, 20, 0, 0}, {0, 0, 0, 0}, {1, 10, 0, 0}});
  ASSERT_EQ(c.Length(), 3u);
  EXPECT_EQ(c[0].time, 0.0f);
  EXPECT_EQ(c[1].time, 1.0f);
  EXPECT_EQ(c[2].time, 2.0f);
  // Index 3 equals the length, the first index past the end.
  EXPECT_THROW(c[3], engine::KeyIndexException);
}

TEST(AnimationCurve, AddKeyInsertsInOrderAndRefusesATakenTime) {
  AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 2, 2);
  // The return value is the index at which the key landed. The keys start at times 0 and 2, so
  // time 1 lands at 1, time 3 at the end as 3, and time -1 at the front as 0, which shifts the
  // others up.
  EXPECT_EQ(c.AddKey(1, 5), 1);
  EXPECT_EQ(c.AddKey(3, 1), 3);
  EXPECT_EQ(c.AddKey(-1, 1), 0);
  // The copy shows that a refused key changes nothing: neither the value 5 at time 1 nor the order
  // of the keys.
  const AnimationCurve before = c;
  EXPECT_EQ(c.AddKey(1, 9), -1);
  EXPECT_EQ(c, before);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 5.0f);
}

TEST(AnimationCurve, MoveKeyReordersAndKeepsTheTimeOnCollision) {
  AnimationCurve c = Peak();
  // Moving the key from time 0 to time 3 leaves the order 1, 2, 3, so it is now at index 2 and the
  // old index is no longer its own.
  EXPECT_EQ(c.MoveKey(0, {3, 1, 0, 0}), 2);
  EXPECT_EQ(c[2], (Keyframe{3, 1, 0, 0}));
  // Key 0 is now at time 1: moving it onto time 2 (taken) keeps time 1 but takes the value.
  EXPECT_EQ(c.MoveKey(0, {2, 8, 0, 0}), 0);
  EXPECT_EQ(c[0], (Keyframe{1, 8, 0, 0}));
  EXPECT_THROW(c.MoveKey(3, {}), engine::KeyIndexException);
}

TEST(AnimationCurve, RemoveKey) {
  AnimationCurve c = Peak();
  c.RemoveKey(1);
  ASSERT_EQ(c.Length(), 2u);
  // Only (0, 0) and (2, 0) remain, both flat, so the former peak of 10 reads 0.
  EXPECT_EQ(c.Evaluate(1), 0.0f);
  EXPECT_THROW(c.RemoveKey(2), engine::KeyIndexException);
}

// The weight leans the slope towards one neighbour: 1 takes the previous key's slope alone, -1 the
// next key's alone, and 0 their mean.
struct SmoothCase {
  std::size_t index;
  float weight;
  float slope;
};

class SmoothTangentsCase : public testing::TestWithParam<SmoothCase> {};

// Keys (0,0), (1,1), (3,5): slope 1 towards the previous key, 2 towards the next.
TEST_P(SmoothTangentsCase, GivesOneSlopeFromTheNeighbours) {
  // The starting tangents differ from the expected slopes, so a tangent left untouched would fail
  // the check.
  AnimationCurve c({{0, 0, 9, 9}, {1, 1, -3, 4}, {3, 5, 9, 9}});
  c.SmoothTangents(GetParam().index, GetParam().weight);
  const Keyframe& k = c[GetParam().index];
  EXPECT_FLOAT_EQ(k.inTangent, GetParam().slope);
  EXPECT_FLOAT_EQ(k.outTangent, GetParam().slope);
}
// With weight 0.5 the slope is 0.75 · 1 + 0.25 · 2 = 1.25. The first and last keys have one
// neighbour and take its slope whatever the weight, which is why key 2 gives 2 for both weights.
INSTANTIATE_TEST_SUITE_P(AnimationCurve, SmoothTangentsCase,
                         testing::Values(SmoothCase{1, 0, 1.5f}, SmoothCase{1, 1, 1.0f}, SmoothCase{1, -1, 2.0f},
                                         SmoothCase{1, 0.5f, 1.25f}, SmoothCase{0, 0, 1.0f}, SmoothCase{2, 0, 2.0f},
                                         SmoothCase{2, 1, 2.0f}));

TEST(AnimationCurve, SmoothTangentsOfASingleKeyOrAMissingIndex) {
  // A lone key has no neighbour to take a slope from, so its tangents stay at 3 and 4.
  AnimationCurve single({{0, 1, 3, 4}});
  single.SmoothTangents(0, 0);
  EXPECT_EQ(single[0], (Keyframe{0, 1, 3, 4}));
  EXPECT_THROW(single.SmoothTangents(1, 0), engine::KeyIndexException);
}

TEST(AnimationCurve, LoadsFromJsonAndSavesBack) {
  const auto json = nlohmann::json::parse(R"({"keys": [
      {"time": 0, "value": 1, "inTangent": 0, "outTangent": 0.5}, {"time": 1, "value": 2}]})");
  engine::LoadContext ctx("curve.json");
  AnimationCurve c;
  engine::Codec<AnimationCurve>::Load(json, c, ctx);
  ASSERT_EQ(c.Length(), 2u);
  EXPECT_EQ(c[0], (Keyframe{0, 1, 0, 0.5f}));
  // The second key's JSON leaves out both tangents, and they load as 0.
  EXPECT_EQ(c[1], (Keyframe{1, 2, 0, 0}));

  AnimationCurve copy;
  engine::Codec<AnimationCurve>::Load(engine::Codec<AnimationCurve>::Save(c), copy, ctx);
  EXPECT_EQ(copy, c);
}

TEST(AnimationCurve, RefusesAnUnknownKeyField) {
  const auto json = nlohmann::json::parse(R"({"keys": [{"time": 0, "tangent": 1}]})");
  engine::LoadContext ctx("curve.json");
  AnimationCurve c;
  try {
    engine::Codec<AnimationCurve>::Load(json, c, ctx);
    // Reached only if the load did not throw. The exception is caught by hand because its message
    // is checked too: it must name both the source and the offending field.
    FAIL() << "loaded an unknown field";
  } catch (const engine::LoadException& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("curve.json"));
    EXPECT_THAT(e.what(), testing::HasSubstr("tangent"));
  }
}

}  // namespace
