// The browser's frame loop, in place of the desktop's window and Application: a WebGL2
// context on the page's canvas, html5.h's touch, mouse and keyboard callbacks feeding the
// engine's Input (through BrowserInput), and emscripten_set_main_loop stepping the engine
// once per animation frame with the real frame time, then copying the frame's offscreen
// target to the canvas. The canvas's drawing buffer follows its CSS size times the device
// pixel ratio. A hidden page gets no frames; pointers and keys are released when the page
// loses focus.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/BrowserInput.h"
#include "engine/platform/FrameWorkRecord.h"

namespace engine {

class WebApplication {
 public:
  static constexpr double kSettleSeconds = 1.0;
  // The 3D scene's pixels at most, about a portrait 540x1170: a phone browser's canvas at
  // three device pixels a point holds nine times as many, which a browser drawing without a
  // GPU cannot fill at frame rate. The scene is scaled up into the frame; the UI stays at
  // the canvas's own resolution, so text and icons stay sharp.
  static constexpr long long kScenePixelCap = 540LL * 1170LL;

  // Makes a WebGL2 context on the canvas (a CSS selector) current and hooks the events.
  // False, with the reason in *error, when the browser gives no WebGL2.
  bool Open(const std::string& canvas, std::string* error);
  glm::ivec2 DrawableSize() const { return drawable_; }

  // Hands the loop to the browser and returns at once; the engine must outlive the page.
  // `beforeFrame` runs before each step with the frame's number from 0.
  void Run(Engine& engine, std::function<void(long long frame)> beforeFrame);
  long long Steps() const { return steps_; }

  // Milliseconds of work per frame (input, simulation, render, copy), as Application keeps.
  const FrameWorkRecord& FrameWork() const { return frameWork_; }
  const FrameWorkRecord& SettledFrameWork() const { return settledFrameWork_; }
  // Milliseconds from one frame's start to the next's, from the second second on. The
  // browser draws what a frame asked for after the frame's work returns, and holds the next
  // frame until it has: where drawing is slower than the work, this is the frame the player
  // sees.
  const FrameWorkRecord& SettledFrameInterval() const { return settledFrameInterval_; }

 private:
  static void Frame(void* self);
  void SyncSize();
  void Hook();

  std::string canvas_;
  int context_ = 0;
  glm::ivec2 drawable_{1};
  glm::vec2 css_{1.0f};
  BrowserInput translator_;
  Engine* engine_ = nullptr;
  std::function<void(long long)> beforeFrame_;
  long long steps_ = 0;
  double last_ = 0.0;
  double played_ = 0.0;
  FrameWorkRecord frameWork_;
  FrameWorkRecord settledFrameWork_;
  FrameWorkRecord settledFrameInterval_;
};

}  // namespace engine
