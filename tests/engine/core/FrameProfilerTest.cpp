// The frame profiler: what it sums up from its samples, that the engine reports each frame
// and each updating type to the active profiler only, and that services' own phases nest.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/FrameProfiler.h"
#include "support/EngineFixture.h"

namespace {

using engine::FramePhase;
using engine::FrameProfiler;

// One row of the table below: the samples that go in and the three figures expected back.
struct SummaryCase {
  const char* name;
  std::vector<float> values;
  double median;
  double p95;
  double max;
};

class Summaries : public ::testing::TestWithParam<SummaryCase> {};

// Each expected figure is one of the samples, never an average. For {9, 1} the median is rank
// ceil(0.5 * 2) = 1 of the sorted values, which is 1 and not 5. For twenty samples p95 is rank
// ceil(0.95 * 20) = 19, so a single spike of 50 shows in max but leaves p95 at 1. No samples give
// zeros.
TEST_P(Summaries, TakeTheNearestRank) {
  const SummaryCase& c = GetParam();
  const FrameProfiler::Stats s = FrameProfiler::Summarize(c.values);
  EXPECT_DOUBLE_EQ(s.median, c.median);
  EXPECT_DOUBLE_EQ(s.p95, c.p95);
  EXPECT_DOUBLE_EQ(s.max, c.max);
}

std::vector<float> OneToHundred() {
  std::vector<float> v;
  for (int i = 100; i >= 1; --i) v.push_back(static_cast<float>(i));  // unsorted on purpose
  return v;
}

INSTANTIATE_TEST_SUITE_P(FrameProfiler, Summaries,
                         ::testing::Values(SummaryCase{"Empty", {}, 0, 0, 0}, SummaryCase{"One", {7}, 7, 7, 7},
                                           SummaryCase{"Two", {9, 1}, 1, 9, 9},
                                           SummaryCase{"OneSpikeInTwenty",
                                                       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 50},
                                                       1, 1, 50},
                                           SummaryCase{"Hundred", OneToHundred(), 50, 95, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

class Busy : public engine::Component {
 public:
  void Update() override { ++calls; }
  int calls = 0;
};

// Overrides no Update, so it must not appear among the timed types.
class Idle : public engine::Component {};

// A service whose tween phase does navigation work inside it.
class Navigator final : public engine::EngineService {
 public:
  // The scope object opens the Navigation phase and closes it when the function returns, while the
  // tween phase around it is still running.
  void OnTweens() override { engine::ProfilePhase scope(FramePhase::Navigation); }
};

class FrameProfilerTest : public testing_support::EngineTest {};

TEST_F(FrameProfilerTest, TheEngineReportsOnlyToTheActiveProfiler) {
  engine::GameObject::Create("busy").AddComponent<Busy>();
  engine::GameObject::Create("idle").AddComponent<Idle>();
  Engine().Service<Navigator>();
  FrameProfiler profiler;
  Step(3);
  // Constructing a profiler is not enough: the three frames before Start are not counted.
  EXPECT_EQ(profiler.FrameCount(), 0u);
  EXPECT_EQ(FrameProfiler::Active(), nullptr);

  profiler.Start();
  EXPECT_EQ(FrameProfiler::Active(), &profiler);
  Step(5);
  profiler.Stop();
  Step(2);
  // Only the five frames between Start and Stop count, not the three before or the two after.
  EXPECT_EQ(profiler.FrameCount(), 5u);
  EXPECT_GT(profiler.FrameStats().max, 0.0);
  for (std::size_t i = 0; i < engine::kFramePhaseCount; ++i) {
    const FrameProfiler::Stats s = profiler.PhaseStats(static_cast<FramePhase>(i));
    EXPECT_LE(s.median, s.max) << engine::FramePhaseName(static_cast<FramePhase>(i));
    // A phase is part of its frame, so its longest time cannot exceed the longest frame. This
    // would break if nested phases were counted twice.
    EXPECT_LE(s.max, profiler.FrameStats().max) << engine::FramePhaseName(static_cast<FramePhase>(i));
  }
  // Only types that update are timed.
  const auto top = profiler.TopUpdateTypes(5);
  // Up to five types were asked for and one comes back. The check is an ASSERT because front() on
  // an empty list is undefined.
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top.front().type, std::type_index(typeid(Busy)));
  EXPECT_GT(top.front().totalMicroseconds, 0.0);

  profiler.Clear();
  EXPECT_EQ(profiler.FrameCount(), 0u);
  EXPECT_TRUE(profiler.TopUpdateTypes(5).empty());
}

TEST_F(FrameProfilerTest, ANewProfilerTakesOverAndAStoppedOneLeavesNoneActive) {
  FrameProfiler first;
  FrameProfiler second;
  first.Start();
  second.Start();
  EXPECT_EQ(FrameProfiler::Active(), &second);
  first.Stop();  // not the active one: changes nothing
  EXPECT_EQ(FrameProfiler::Active(), &second);
  Step(2);
  // The first profiler was replaced before a frame ran, so both frames belong to the second.
  EXPECT_EQ(first.FrameCount(), 0u);
  EXPECT_EQ(second.FrameCount(), 2u);
  second.Stop();
  EXPECT_EQ(FrameProfiler::Active(), nullptr);
}

}  // namespace
