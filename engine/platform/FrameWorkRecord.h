// Each frame's work time kept in a histogram of fixed size: 0.02 ms bins up to 100 ms, one
// bin for anything longer, and the exact maximum. A game left running for hours holds the
// same 20 KB, and the median and p95 read from it are within half a bin of the exact ones.
// Application keeps one for the whole run and one from the second second on; `gale play`
// reports them.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class FrameWorkRecord {
 public:
  static constexpr double kBinMs = 0.02;
  static constexpr int kBins = 5000;  // up to 100 ms

  void Add(double ms);
  long long Count() const { return count_; }
  // The frame at rank p (0–1) of the sorted times, the middle of its bin (the longest
  // frame when that rank is past the last bin); 0 when empty.
  double Percentile(double p) const;
  double Max() const { return max_; }

 private:
  std::array<std::uint32_t, kBins + 1> bins_{};  // the last: kBins * kBinMs and longer
  long long count_ = 0;
  double max_ = 0.0;
};

}  // namespace engine
