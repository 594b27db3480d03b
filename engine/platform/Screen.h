// The size of the screen the game draws to, in pixels. The window loop (or the screenshot
// command) sets it whenever the drawable size changes; cameras, the UI and input read it.
// Without a window it keeps a phone-like portrait default so headless runs project sanely.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  static int Width() { return size_.x; }
  static int Height() { return size_.y; }
  static glm::ivec2 Size() { return size_; }
  static float Aspect() { return static_cast<float>(size_.x) / static_cast<float>(size_.y); }

  // Platform only. Sizes below one pixel are raised to one.
  static void SetSizeForPlatform(glm::ivec2 size) {
    size_ = {size.x < 1 ? 1 : size.x, size.y < 1 ? 1 : size.y};
  }

 private:
  static inline glm::ivec2 size_{kDefaultWidth, kDefaultHeight};
};

}  // namespace engine
