// The per-phase frame profile as benchmark counters: after the timed loop, a benchmark
// runs some more frames under a FrameProfiler and reports each phase's median (µs) and the
// type with the most Update time, the same breakdown `gale sim --profile` writes. The timed
// frames themselves run without a profiler.
#pragma once

#include <functional>

#include <benchmark/benchmark.h>

namespace bench {

void AddProfileCounters(benchmark::State& state, const std::function<void()>& frame, int frames = 200);

}  // namespace bench
