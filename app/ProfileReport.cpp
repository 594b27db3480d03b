/*
 * Turns the profiler's figures into the `profile` section of a run report. Each set of timings
 * goes through the same rounding, and nothing in the profiler is changed.
 */
#include "ProfileReport.h"

#include <cmath>

#include "engine/core/FrameProfiler.h"
#include "engine/scene/TypeRegistry.h"

namespace app {
namespace {

constexpr std::size_t kTopTypes = 5;

// Tenths of a microsecond say enough and keep the report short.
double Rounded(double microseconds) { return std::round(microseconds * 10.0) / 10.0; }

// Rounds at the last moment, so 12.34 µs is reported as 12.3.
nlohmann::json StatsJson(const engine::FrameProfiler::Stats& s) {
  return {{"median_us", Rounded(s.median)}, {"p95_us", Rounded(s.p95)}, {"max_us", Rounded(s.max)}};
}

}  // namespace

nlohmann::json ProfileReport(const engine::FrameProfiler& profiler) {
  nlohmann::json phases = nlohmann::json::object();
  // Goes by the phase count, so a phase added to the enum shows up by itself. The JSON object
  // sorts its keys, so phases print by name and not in frame order.
  for (std::size_t i = 0; i < engine::kFramePhaseCount; ++i) {
    const auto phase = static_cast<engine::FramePhase>(i);
    phases[engine::FramePhaseName(phase)] = StatsJson(profiler.PhaseStats(phase));
  }
  // An array, unlike the phases, so the profiler's ranking survives.
  nlohmann::json types = nlohmann::json::array();
  for (const auto& t : profiler.TopUpdateTypes(kTopTypes))
    types.push_back({{"type", engine::TypeRegistry::Get().NameOf(t.type)},
                     {"total_us", Rounded(t.totalMicroseconds)},
                     {"per_frame_us", Rounded(t.perFrameMicroseconds)}});
  return {{"frames", profiler.FrameCount()},
          {"frame", StatsJson(profiler.FrameStats())},
          {"phases", std::move(phases)},
          {"update_types", std::move(types)}};
}

}  // namespace app
