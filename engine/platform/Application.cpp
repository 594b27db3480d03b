#include "engine/platform/Application.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

glm::ivec2 WindowSize(SDL_Window* window) {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return {w, h};
}

}  // namespace

void Application::SyncScreenSize() {
  const glm::ivec2 drawable = window_.DrawableSize();
  Screen::SetSizeForPlatform(drawable);
  translator_.SetSizes(WindowSize(window_.Native()), drawable);
}

void Application::PollEvents(Input& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (translator_.Translate(event, input)) {
      case WindowSignal::Quit:
        quit_ = true;
        break;
      case WindowSignal::FocusLost:
        if (!paused_) Log::Info("Window lost focus: game paused");
        paused_ = true;
        input.QueueReleaseAll();
        translator_.ForgetFingers();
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

long long Application::Run(Engine& engine) {
  Input& input = engine.Service<Input>();
  SyncScreenSize();
  long long steps = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!quit_) {
    PollEvents(input);
    if (quit_) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    const float realDelta = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
    last = now;
    if (paused_) {
      // Sleep until something happens; the time away does not count as a frame.
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();
      continue;
    }
    engine.Step(realDelta);
    ++steps;
    window_.Present();
    if (input.GetKeyDown(Key::Escape)) quit_ = true;
  }
  // The last pointers and keys go up, so nothing is left pressed for whoever looks next.
  input.QueueReleaseAll();
  return steps;
}

}  // namespace engine
