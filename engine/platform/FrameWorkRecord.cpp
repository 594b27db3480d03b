/*
 * Counts frame times into fixed bins and reads percentiles back by walking the bins until the
 * wanted rank is passed.
 */
#include "engine/platform/FrameWorkRecord.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameWorkRecord::Add(double ms) {
  ms = std::max(ms, 0.0);
  // Capped before the cast, so a huge time lands in the last bin; 0.05 ms gives 2.5, bin 2.
  const auto bin = static_cast<std::size_t>(std::min(ms / kBinMs, static_cast<double>(kBins)));
  ++bins_[bin];
  max_ = count_ == 0 ? ms : std::max(max_, ms);
  ++count_;
}

double FrameWorkRecord::Percentile(double p) const {
  if (count_ == 0) return 0.0;
  // The same rank a sorted list would be read at.
  const auto rank = std::llround(std::clamp(p, 0.0, 1.0) * static_cast<double>(count_ - 1));
  long long below = 0;
  for (int i = 0; i < kBins; ++i) {
    below += bins_[static_cast<std::size_t>(i)];
    // A lone 0.001 ms frame has bin middle 0.01, so the maximum caps it.
    if (below > rank) return std::min((i + 0.5) * kBinMs, max_);
  }
  return max_;
}

}  // namespace engine
