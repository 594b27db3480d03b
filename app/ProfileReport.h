// The `profile` section of a run report: for each phase of the frame the median, p95 and
// max in µs over the run, the same for whole frames, and the five component types with the
// most Update time. Written by `gale sim --profile` from the run's FrameProfiler.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class FrameProfiler;
}

namespace app {

nlohmann::json ProfileReport(const engine::FrameProfiler& profiler);

}  // namespace app
