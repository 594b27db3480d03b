// The game's window and its OpenGL context (3.3 core; the shaders stay GLES 3.0 friendly).
// Opened by the windowed loop and by the screenshot command (hidden, on SDL's offscreen
// driver when there is no display); the context is current from Open until destruction,
// which is what the renderer checks before it draws.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Gale Island";
  glm::ivec2 size{540, 960};  // px, client area
  bool visible = true;        // false for screenshots and tests
  bool resizable = true;
  bool vsync = true;
};

class Window {
 public:
  // nullptr with the reason in *error when SDL, the window or the GL context is refused.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size of the framebuffer in pixels (larger than the client area on high-DPI screens).
  glm::ivec2 DrawableSize() const;
  // Shows the frame drawn since the last call.
  void Present();
  SDL_Window* Native() const { return window_; }
  // The SDL video driver in use ("x11", "wayland", "offscreen"...).
  std::string DriverName() const;

  // Display discovery
  // Whether a desktop session is there to open a visible window on.
  static bool HasDisplay();
  // Points SDL at its offscreen driver (real GL through EGL) unless a display exists or
  // SDL_VIDEODRIVER is already set; call before Open.
  static void UseOffscreenDriverWithoutDisplay();

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace engine
