// Reading the drawn frame back and writing it as a PNG (stb_image_write). Used by
// `gale shot` and the renderer's tests after the frame renderer has drawn; reading needs
// a current GL context, writing does not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct Image {
  glm::ivec2 size{0};
  std::vector<std::uint8_t> rgba;  // top row first, 4 bytes per pixel
};

class Screenshot {
 public:
  // The current framebuffer's lower-left `size` pixels, turned top row first.
  static Image ReadFramebuffer(glm::ivec2 size);
  // false with the reason in *error when the file cannot be written.
  static bool WritePng(const Image& image, const std::string& path, std::string* error);
};

}  // namespace engine
