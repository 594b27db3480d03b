/*
 * Reads the bound framebuffer into an Image and encodes an Image as a PNG, with tightly packed
 * RGBA rows as the shared layout.
 */
#include "engine/render/Screenshot.h"

#include <cstring>

#include "engine/render/Gl.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

Image Screenshot::ReadFramebuffer(glm::ivec2 size) {
  Image image;
  image.size = size;
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(size.y));
  // The buffer holds exactly width * 4 bytes a row; an alignment of 8 would pad odd widths and
  // write past its end. The setting stays in the context afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  // GL returns the bottom row first: at height 3, rows 0, 1, 2 come from 2, 1, 0.
  for (int y = 0; y < size.y; ++y)
    std::memcpy(&image.rgba[static_cast<std::size_t>(y) * row],
                &bottomUp[static_cast<std::size_t>(size.y - 1 - y) * row], row);
  // The frame's alpha is whatever blending left there; a screenshot is opaque.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool Screenshot::WritePng(const Image& image, const std::string& path, std::string* error) {
  // The byte count must match because stb gets only a pointer and dimensions.
  if (image.size.x <= 0 || image.size.y <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.size.x) * static_cast<std::size_t>(image.size.y) * 4) {
    if (error != nullptr) *error = "the image is empty";
    return false;
  }
  if (stbi_write_png(path.c_str(), image.size.x, image.size.y, 4, image.rgba.data(), image.size.x * 4) == 0) {
    if (error != nullptr) *error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace engine
