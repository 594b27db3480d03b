// Turns SDL's events into the engine's Input: the mouse and touch fingers into pointers
// (pixels, bottom-left origin), the keyboard into Key changes, and window events into the
// signals the windowed loop acts on. Owned by the windowed loop; tests feed it hand-made
// SDL events, so it needs no window.
#pragma once

#include <cstdint>
#include <map>

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>

#include "engine/platform/Input.h"

namespace engine {

enum class WindowSignal { None, Quit, FocusLost, FocusGained, Resized };

class SdlInput {
 public:
  // windowSize: the client area in SDL's window units; drawableSize: the same in pixels.
  void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
  WindowSignal Translate(const SDL_Event& event, Input& input);
  // Fingers are forgotten (their Ups are queued by Input::QueueReleaseAll).
  void ForgetFingers() { fingers_.clear(); }

 private:
  glm::vec2 FromWindow(float x, float y) const;
  glm::vec2 FromNormalized(float x, float y) const;
  int FingerPointer(std::int64_t finger, bool allocate);
  static bool MapKey(SDL_Keycode code, Key& key);

  glm::vec2 windowSize_{1.0f};
  glm::vec2 drawableSize_{1.0f};
  std::map<std::int64_t, int> fingers_;  // SDL finger id → pointer id
};

}  // namespace engine
