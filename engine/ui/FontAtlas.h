// The glyphs of one font at one pixel size, packed into a single-channel bitmap: built
// once by Font::Atlas (stb_truetype), read by text layout for glyph boxes and by the UI
// renderer, which uploads the bitmap once as a texture.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

class FontAtlas {
 public:
  struct Glyph {
    glm::vec2 boxMin{0.0f};  // px at PixelSize(), from the pen on the baseline, y up
    glm::vec2 boxMax{0.0f};
    glm::vec2 uvMin{0.0f};   // texture coordinates of boxMin (row 0 of the bitmap is v = 0)
    glm::vec2 uvMax{0.0f};
  };

  FontAtlas(int pixelSize, glm::ivec2 size, std::vector<std::uint8_t> alpha,
            std::unordered_map<char32_t, Glyph> glyphs)
      : pixelSize_(pixelSize), size_(size), alpha_(std::move(alpha)), glyphs_(std::move(glyphs)) {}

  int PixelSize() const { return pixelSize_; }
  glm::ivec2 Size() const { return size_; }
  // Coverage 0–255, row 0 first, Size().x bytes a row.
  const std::vector<std::uint8_t>& Alpha() const { return alpha_; }
  // nullptr for characters the atlas does not hold.
  const Glyph* Find(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
  }

 private:
  int pixelSize_;
  glm::ivec2 size_;
  std::vector<std::uint8_t> alpha_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine::ui
