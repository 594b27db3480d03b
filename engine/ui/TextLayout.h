// Lays a text out in a rectangle: UTF-8 decoding, breaking at newlines and (when wrapping)
// at spaces, or inside a word longer than the line, alignment on nine anchors, and the
// glyph quads of an atlas. Pure computation on a Font: Text calls it to draw and measure;
// tests call it directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Font.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

struct TextLayoutSettings {
  float fontSize = 40.0f;  // em size in the rectangle's units, > 0
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;        // break lines wider than the rectangle
  float lineSpacing = 1.0f;  // multiplies the font's line height
};

struct TextLine {
  std::u32string text;      // without the spaces it was broken at
  glm::vec2 origin{0.0f};   // pen start on the baseline
  float width = 0.0f;
};

struct TextLayoutResult {
  std::vector<TextLine> lines;
  glm::vec2 size{0.0f};  // widest line × height of the block of lines
};

class TextLayout {
 public:
  static std::u32string DecodeUtf8(std::string_view utf8);
  // Appends the glyph quads to `mesh` when both an atlas and a mesh are given.
  static TextLayoutResult Layout(const Font& font, std::string_view utf8, const UiRect& rect,
                                 const TextLayoutSettings& settings, const FontAtlas* atlas = nullptr,
                                 UiMesh* mesh = nullptr, const glm::vec4& color = glm::vec4(1.0f));

 private:
  static void BreakParagraph(const Font& font, float size, std::u32string_view paragraph, float maxWidth,
                             std::vector<TextLine>& out);
  static float Measure(const Font& font, float size, std::u32string_view text);
};

}  // namespace engine::ui
