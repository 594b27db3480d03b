/*
 * Runs extra frames under a profiler and copies its medians into the benchmark's counters, one for
 * each phase and one for the whole frame.
 */
#include "support/ProfileCounters.h"

#include <string>

#include "engine/core/FrameProfiler.h"

namespace bench {

void AddProfileCounters(benchmark::State& state, const std::function<void()>& frame, int frames) {
  engine::FrameProfiler profiler;
  profiler.Start();
  for (int i = 0; i < frames; ++i) frame();
  profiler.Stop();
  for (std::size_t i = 0; i < engine::kFramePhaseCount; ++i) {
    const auto phase = static_cast<engine::FramePhase>(i);
    state.counters[std::string("us_") + engine::FramePhaseName(phase)] = profiler.PhaseStats(phase).median;
  }
  state.counters["us_frame"] = profiler.FrameStats().median;
  const auto top = profiler.TopUpdateTypes(1);
  // The counter is left out when the profiler has no update type to rank.
  if (!top.empty()) state.counters["us_top_update_type"] = top.front().perFrameMicroseconds;
}

}  // namespace bench
