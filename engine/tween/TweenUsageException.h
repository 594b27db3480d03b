// Thrown for misuse of the tweening library that is a programming error (building a
// sequence out of tweens that already run elsewhere). Raised by TweenManager.
#pragma once

#include <stdexcept>

namespace engine {

class TweenUsageException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace engine
