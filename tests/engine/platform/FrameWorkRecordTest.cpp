/*
 * Checks the percentiles that FrameWorkRecord reads from fixed-width bins against those of a fully
 * sorted list of the same frame times. The parameterized runs cover steady frames, rare hitches,
 * single values and times beyond the last bin. Separate tests cover the empty record and an hour
 * of frames.
 */
#include "engine/platform/FrameWorkRecord.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::FrameWorkRecord;

// What a sorted list of every frame would say: the value at rank round(p · (n − 1)).
double Exact(std::vector<double> values, double p) {
  // The list is a copy, so sorting leaves the caller's frames in order. It must not be empty, as
  // size() - 1 would wrap around.
  std::sort(values.begin(), values.end());
  // llround rounds halves up here: for two frames and p = 0.5 the rank is 1, so {2, 9} gives 9.
  return values[static_cast<std::size_t>(std::llround(p * static_cast<double>(values.size() - 1)))];
}

struct FrameRun {
  const char* name;
  std::vector<double> frames;  // ms
};

// The product of two sines stands in for noise: it is the same on each run and never leaves base ±
// spread, so 6.0 and 0.8 stay within 5.2 to 6.8.
std::vector<double> Steady(int n, double base, double spread) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(base + spread * std::sin(i * 12.9898) * std::sin(i * 78.233));
  return v;
}

std::vector<double> WithHitches(int n) {
  std::vector<double> v = Steady(n, 5.0, 1.5);
  // For 5000 frames this makes 52 hitches of 40 to 46 ms, about one percent, so the 95th
  // percentile still lies among the steady frames while the maximum does not.
  for (int i = 0; i < n; i += 97) v[static_cast<std::size_t>(i)] = 40.0 + i % 7;
  v[3] = 250.0;  // past the last bin: a start-up frame
  return v;
}

class FrameWorkRecordRuns : public testing::TestWithParam<FrameRun> {};

TEST_P(FrameWorkRecordRuns, MedianAndP95AreWithinHalfABinOfTheSortedListAndMaxIsExact) {
  const FrameRun& run = GetParam();
  FrameWorkRecord record;
  for (double ms : run.frames) record.Add(ms);
  EXPECT_EQ(record.Count(), static_cast<long long>(run.frames.size()));
  const double lastBin = FrameWorkRecord::kBins * FrameWorkRecord::kBinMs;
  for (double p : {0.0, 0.5, 0.95, 1.0}) {
    const double exact = Exact(run.frames, p);
    // Past the bins only the longest is known.
    const double expected = exact >= lastBin ? record.Max() : exact;
    // A binned time is known only to its bin, hence half a bin of tolerance; 1e-9 absorbs
    // floating-point rounding.
    EXPECT_NEAR(record.Percentile(p), expected, FrameWorkRecord::kBinMs / 2 + 1e-9) << "p" << p;
  }
  EXPECT_EQ(record.Max(), *std::max_element(run.frames.begin(), run.frames.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FrameWorkRecordRuns,
    testing::Values(FrameRun{"OneFrame", {7.3}}, FrameRun{"TwoFrames", {2.0, 9.0}},
                    FrameRun{"Steady", Steady(3600, 6.0, 0.8)}, FrameRun{"WithHitches", WithHitches(5000)},
                    FrameRun{"AllBeyondTheBins", {150.0, 120.0, 300.0}}, FrameRun{"UnderABin", {0.001, 0.002, 0.0}}),
    [](const testing::TestParamInfo<FrameRun>& info) { return std::string(info.param.name); });

TEST(FrameWorkRecord, AnEmptyRecordSaysZero) {
  const FrameWorkRecord record;
  EXPECT_EQ(record.Count(), 0);
  EXPECT_EQ(record.Percentile(0.5), 0.0);
  EXPECT_EQ(record.Max(), 0.0);
}

// An hour of frames holds what the first frame held: the record never grows.
TEST(FrameWorkRecord, KeepsItsSizeAndItsFiguresOverAnHourOfFrames) {
  FrameWorkRecord record;
  // One frame in a hundred takes 12 ms, 2160 of 216,000, so the median falls among the 4 ms frames
  // and 0.995 inside the slowest percent.
  for (int i = 0; i < 60 * 3600; ++i) record.Add(i % 100 == 0 ? 12.0 : 4.0);
  static_assert(sizeof(FrameWorkRecord) < 32 * 1024);
  EXPECT_EQ(record.Count(), 60 * 3600);
  EXPECT_NEAR(record.Percentile(0.5), 4.0, FrameWorkRecord::kBinMs);
  EXPECT_NEAR(record.Percentile(0.995), 12.0, FrameWorkRecord::kBinMs);
  EXPECT_EQ(record.Max(), 12.0);
}

}  // namespace
