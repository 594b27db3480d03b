#include "engine/platform/Application.h"

#include <chrono>
#include <thread>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderPipeline.h"

namespace engine {
namespace {

glm::ivec2 WindowSize(SDL_Window* window) {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return {w, h};
}

double NowSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

Application::Application(Window& window) : window_(window), translator_(std::make_unique<SdlInput>()) {}

Application::~Application() = default;

void Application::SyncScreenSize() {
  const glm::ivec2 drawable = window_.DrawableSize();
  Screen::SetSizeForPlatform(drawable);
  translator_->SetSizes(WindowSize(window_.Native()), drawable);
}

void Application::PollEvents(Input& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (translator_->Translate(event, input)) {
      case WindowSignal::Quit:
        quit_ = true;
        break;
      case WindowSignal::FocusLost:
        if (!paused_) Log::Info("Window lost focus: game paused");
        paused_ = true;
        input.QueueReleaseAll();
        translator_->ForgetFingers();
        break;
      case WindowSignal::FocusGained:
        paused_ = false;
        break;
      case WindowSignal::Resized:
        SyncScreenSize();
        break;
      case WindowSignal::None:
        break;
    }
  }
}

void Application::WaitForFrameSlot(double frameStartSeconds) {
  const double slot = 1.0 / static_cast<double>(TargetFrameRate());
  const double wakeAt = frameStartSeconds + slot;
  // Sleep most of the way (the OS may oversleep by a millisecond or so), then yield the
  // last bit: the loop never spins a core between frames.
  for (double left = wakeAt - NowSeconds(); left > 0.0; left = wakeAt - NowSeconds()) {
    if (left > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.001));
    else std::this_thread::yield();
  }
}

long long Application::Run(Engine& engine) {
  Input& input = engine.Service<Input>();
  RenderPipeline& pipeline = engine.Service<RenderPipeline>();
  SyncScreenSize();
  long long steps = 0;
  double last = NowSeconds();
  double played = 0.0;  // s of unpaused frames
  while (!quit_) {
    const double frameStart = NowSeconds();
    PollEvents(input);
    if (quit_) break;
    const float realDelta = static_cast<float>(frameStart - last);
    last = frameStart;
    if (paused_) {
      // Sleep until something happens; the time away does not count as a frame.
      SDL_WaitEventTimeout(nullptr, 100);
      last = NowSeconds();
      continue;
    }
    engine.Step(realDelta);
    ++steps;
    const bool lastOne = frameLimit_ > 0 && steps >= frameLimit_;
    pipeline.PresentToWindowFramebuffer(window_.DrawableSize());
    if (lastOne && captureLastFrame_) lastFrame_ = Screenshot::ReadFramebuffer(window_.DrawableSize());
    window_.Present();
    const double workMs = (NowSeconds() - frameStart) * 1000.0;
    frameWork_.Add(workMs);
    if (played >= kSettleSeconds) settledFrameWork_.Add(workMs);
    played += static_cast<double>(realDelta);
    if (input.GetKeyDown(Key::Escape) || lastOne) quit_ = true;
    if (!quit_) WaitForFrameSlot(frameStart);
  }
  // The last pointers and keys go up, so nothing is left pressed for whoever looks next.
  input.QueueReleaseAll();
  return steps;
}

}  // namespace engine
