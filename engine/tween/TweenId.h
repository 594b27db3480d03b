// Identity of one pooled tween or sequence: a slot index and the generation the slot had
// when the tween was made. The TweenManager hands them out; Tween and Sequence carry one.
#pragma once

#include <cstdint>

namespace engine {

struct TweenId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live tween
  friend bool operator==(TweenId, TweenId) = default;
  bool IsZero() const { return generation == 0; }
};

}  // namespace engine
