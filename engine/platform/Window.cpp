#include "engine/platform/Window.h"

#include <cstdlib>

#include <SDL2/SDL.h>

namespace engine {
namespace {

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

// SDL's video and its GL library are started once and stay for the life of the process:
// unloading Mesa's driver after the last window leaks inside the driver, and loading it
// again for every window (tests open many) is slow.
bool StartVideo() {
  static const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  return started;
}

}  // namespace

bool Window::HasDisplay() { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY"); }

void Window::UseOffscreenDriverWithoutDisplay() {
  if (HasDisplay() || EnvSet("SDL_VIDEODRIVER")) return;
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
    if (error != nullptr) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (!StartVideo()) return fail("cannot start SDL video with OpenGL");
  std::unique_ptr<Window> w(new Window());

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // No multisampled window surface: Mesa's EGL leaks it. Offscreen targets multisample.

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.size.x, options.size.y, flags);
  if (w->window_ == nullptr) return fail("cannot open the window");
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (w->context_ == nullptr) return fail("cannot create an OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
  // Adaptive vsync first, plain vsync next; no vsync is still a working window.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  return w;
}

Window::~Window() {
  if (context_ != nullptr) {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

std::string Window::DriverName() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name != nullptr ? name : "";
}

}  // namespace engine
