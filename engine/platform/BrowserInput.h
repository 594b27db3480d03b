// Turns a browser's touch, mouse and keyboard events, as html5.h hands them over (positions
// in CSS pixels from the canvas's top-left corner, touch identifiers, KeyboardEvent.code),
// into the engine's Input: pointers in drawing-buffer pixels with a bottom-left origin, keys
// as Key changes. The browser's platform layer feeds it; it needs no browser, so it is
// built and tested on the desktop as well.
#pragma once

#include <map>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/platform/Input.h"

namespace engine {

class BrowserInput {
 public:
  // The canvas in CSS pixels and in drawing-buffer pixels (CSS times the device pixel ratio).
  void SetSizes(glm::vec2 cssSize, glm::ivec2 drawableSize);
  // One changed touch; touchend and touchcancel are both Up. Touches beyond the first
  // pointer ids are numbered from Input::kFirstTouchPointerId like the desktop's fingers.
  void Touch(long identifier, PointerPhase phase, glm::vec2 css, Input& input);
  // The left button: down, up, and moves while it is held.
  void Mouse(PointerPhase phase, glm::vec2 css, Input& input);
  // False for a key the game does not read (the page keeps its default action then).
  bool KeyEvent(std::string_view code, bool down, bool repeat, Input& input);
  // Every touch and the mouse are forgotten (their Ups are queued by Input::QueueReleaseAll).
  void Forget();

  glm::vec2 ToPixels(glm::vec2 css) const;

 private:
  int TouchPointer(long identifier, bool allocate);

  glm::vec2 scale_{1.0f};
  glm::vec2 drawableSize_{1.0f};
  std::map<long, int> touches_;  // browser identifier → pointer id
  bool mouseDown_ = false;
};

}  // namespace engine
