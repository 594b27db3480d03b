// How a looping tween replays its passes, numbered as authored data stores them. Set on a
// tween through Tween::SetLoops; the TweenManager reads it when a pass ends.
#pragma once

#include <cstdint>

namespace engine {

enum class LoopType : std::uint8_t {
  Restart = 0,      // every pass runs from the start to the end
  Yoyo = 1,         // odd passes run back from the end to the start
  Incremental = 2,  // every pass continues from where the previous one ended (sequences restart)
};

}  // namespace engine
