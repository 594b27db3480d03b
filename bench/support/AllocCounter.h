// Counts heap allocations made through the global operator new, so benchmarks can show
// that a steady-state frame allocates nothing. AllocCounter.cpp replaces the allocator in
// every benchmark program.
#pragma once

#include <cstddef>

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

}  // namespace bench
