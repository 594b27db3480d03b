// Counts heap allocations made through the global operator new, so benchmarks can show
// that a steady-state frame allocates nothing. AllocCounter.cpp replaces the allocator in
// every benchmark program.
#pragma once

#include <cstddef>

#include <benchmark/benchmark.h>

namespace bench {

std::size_t AllocationCount();

// Allocations made while it lives.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) {}
  std::size_t Count() const { return AllocationCount() - start_; }

 private:
  std::size_t start_;
};

// The timed loop of a steady-state frame: runs `frame` once an iteration and reports, as
// `counter`, the heap allocations of an average one.
template <class Frame>
void TimeFramesCountingAllocations(benchmark::State& state, Frame&& frame, const char* counter = "allocs_per_frame") {
  std::size_t allocations = 0;
  for (auto _ : state) {
    AllocationScope scope;
    frame();
    allocations += scope.Count();
  }
  state.counters[counter] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

}  // namespace bench
