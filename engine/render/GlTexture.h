// A 2D texture on the GPU, from a PNG file (decoded with stb_image) or from RGBA pixels.
// TextureCache keeps one per texture path named by sprites, decals and UI images. Made in
// the current GL context and deleted with it (GlName).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/GlName.h"

namespace engine {

class GlTexture {
 public:
  // nullptr with the reason in *error when the file is missing or not an image.
  static std::unique_ptr<GlTexture> FromFile(const std::string& path, std::string* error);
  static std::unique_ptr<GlTexture> FromPixels(glm::ivec2 size, const std::vector<std::uint8_t>& rgba);
  // One byte a texel, read by shaders as white with that byte as alpha (glyph coverage):
  // a quarter of the memory of the same picture in RGBA.
  static std::unique_ptr<GlTexture> FromCoverage(glm::ivec2 size, const std::vector<std::uint8_t>& alpha);
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  void Bind(int unit) const;
  glm::ivec2 Size() const { return size_; }

 private:
  GlTexture() = default;
  GlName id_;
  glm::ivec2 size_{0};
};

}  // namespace engine
