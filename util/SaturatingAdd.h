// Sums of 32-bit values that come from the save: a hand-edited or very long game must not
// wrap gold or the level index round to a negative number. The economy and the level
// manager add through it.
#pragma once

#include <cstdint>
#include <limits>

// a + b, held at the ends of the 32-bit range instead of wrapping past them.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + static_cast<std::int64_t>(b);
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}
