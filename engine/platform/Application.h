// The windowed frame loop: each turn reads SDL's events into engine::Input, measures the
// real frame time (Time clamps long frames), steps the engine once (its render phase draws
// into the frame's target), copies the frame to the window and swaps, then waits for the
// next frame slot at the target frame rate. While the window has no focus the game
// pauses: no steps, every pointer and key released. Ends on window close, Escape or after
// a set number of frames. Created by `gale play`.
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/FrameWorkRecord.h"
#include "engine/platform/Window.h"
#include "engine/render/Screenshot.h"

namespace engine {

class Input;
class SdlInput;

class Application {
 public:
  static constexpr int kDefaultFrameRate = 60;

  // Frames per second the loop aims at; 0 or less means the default. Scenes may set it
  // (a tool scene runs slower). Vsync, where it throttles, keeps its own pace below it.
  static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  static int TargetFrameRate() { return targetFrameRate_ > 0 ? targetFrameRate_ : kDefaultFrameRate; }

  explicit Application(Window& window);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Stops by itself after this many frames (0: runs until closed).
  void SetFrameLimit(long long frames) { frameLimit_ = frames; }
  // Keeps a copy of the last frame's picture, read from the window's framebuffer before
  // its swap.
  void SetCaptureLastFrame(bool on) { captureLastFrame_ = on; }

  // Runs until quit; returns the number of engine steps made.
  long long Run(Engine& engine);
  // Ends the loop after the current turn.
  void RequestQuit() { quit_ = true; }
  bool Paused() const { return paused_; }

  // Milliseconds of work per frame (input, simulation, render, swap), the limiter's wait
  // left out: every frame, and those that began after the first second of play (once the
  // start-up's one-off work is done).
  static constexpr double kSettleSeconds = 1.0;
  const FrameWorkRecord& FrameWork() const { return frameWork_; }
  const FrameWorkRecord& SettledFrameWork() const { return settledFrameWork_; }
  const Image& LastFrame() const { return lastFrame_; }

 private:
  void PollEvents(Input& input);
  void SyncScreenSize();
  void WaitForFrameSlot(double frameStartSeconds);

  Window& window_;
  // Held by pointer so that the frame rate setting above needs no SDL headers where it is read.
  std::unique_ptr<SdlInput> translator_;
  bool quit_ = false;
  bool paused_ = false;
  long long frameLimit_ = 0;
  bool captureLastFrame_ = false;
  FrameWorkRecord frameWork_;
  FrameWorkRecord settledFrameWork_;
  Image lastFrame_;
  static inline int targetFrameRate_ = -1;
};

}  // namespace engine
