// The windowed frame loop: each turn reads SDL's events into engine::Input, measures the
// real frame time (Time clamps long frames), steps the engine once (its render phase draws)
// and presents the frame. While the window has no focus the game pauses: no steps, every
// pointer and key released. Ends on window close or Escape. Created by `gale play`.
#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Window.h"

namespace engine {

class Application {
 public:
  explicit Application(Window& window) : window_(window) {}

  // Runs until quit; returns the number of engine steps made.
  long long Run(Engine& engine);
  // Ends the loop after the current turn.
  void RequestQuit() { quit_ = true; }
  bool Paused() const { return paused_; }

 private:
  void PollEvents(Input& input);
  void SyncScreenSize();

  Window& window_;
  SdlInput translator_;
  bool quit_ = false;
  bool paused_ = false;
};

}  // namespace engine
