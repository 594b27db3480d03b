/*
 * Decodes UTF-8, splits it at newlines, wraps each paragraph to the width and aligns the block of
 * lines in the rectangle. Given both an atlas and a mesh, it then adds the glyph quads; otherwise
 * it only measures. Advances and kerning come from the font at the requested size in both stages,
 * so the drawn pen positions agree with the measured widths.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine::ui {
namespace {

constexpr char32_t kReplacement = U'?';

// Relies on the anchors being numbered row by row: 7 is row 2, column 1.
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right

}  // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      c = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      c = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      c = lead & 0x07;
      extra = 3;
    } else {
      // A byte that cannot start a sequence, such as a stray continuation byte.
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
      out.push_back(kReplacement);  // cut short at the end
      break;
    }
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(kReplacement);
      // Skips only the lead byte, so the byte that broke the sequence is decoded afresh: C3 41
      // becomes "?A".
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

float TextLayout::Measure(const Font& font, float size, std::u32string_view text) {
  float width = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) width += font.Kerning(text[i - 1], text[i], size);
    width += font.Advance(text[i], size);
  }
  return width;
}

// Adds at least one line, even for an empty paragraph, which keeps blank lines. A maxWidth of zero
// or less turns wrapping off.
void TextLayout::BreakParagraph(const Font& font, float size, std::u32string_view p, float maxWidth,
                                std::vector<TextLine>& out) {
  const bool wrap = maxWidth > 0.0f;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = p.size();
    std::size_t next = p.size();
    std::size_t lastSpace = std::u32string_view::npos;
    float pen = 0.0f;
    for (std::size_t i = start; i < p.size(); ++i) {
      const char32_t c = p[i];
      const float advance = font.Advance(c, size) + (i > start ? font.Kerning(p[i - 1], c, size) : 0.0f);
      // Spaces may run past the width since they are trimmed later. Requiring i > start puts at
      // least one character on each line, so the loop advances even in a very narrow rectangle.
      if (wrap && c != U' ' && i > start && pen + advance > maxWidth) {
        // Break at the last space of the line, else inside the over-long word.
        if (lastSpace != std::u32string_view::npos && lastSpace > start) {
          // With glyphs 10 wide and a width of 40, "aa bbb" overflows at its second b and breaks
          // into "aa" and "bbb"; "aaaaaa" has no space and is cut after four letters.
          end = lastSpace;
          next = lastSpace + 1;
        } else {
          end = i;
          next = i;
        }
        break;
      }
      pen += advance;
      if (c == U' ') lastSpace = i;
    }
    // Trailing spaces are left out of the text and its width, so they do not shift centred or
    // right-aligned lines.
    std::size_t trimmed = end;
    while (trimmed > start && p[trimmed - 1] == U' ') --trimmed;
    TextLine line;
    line.text = std::u32string(p.substr(start, trimmed - start));
    line.width = Measure(font, size, line.text);
    out.push_back(std::move(line));
    if (next >= p.size()) return;
    // Spaces at a wrap are swallowed, while those opening the paragraph stay. If only spaces
    // remain, no further line is added.
    start = next;
    while (start < p.size() && p[start] == U' ') ++start;
    if (start >= p.size()) return;
  }
}

TextLayoutResult TextLayout::Layout(const Font& font, std::string_view utf8, const UiRect& rect,
                                    const TextLayoutSettings& settings, const FontAtlas* atlas, UiMesh* mesh,
                                    const glm::vec4& color) {
  TextLayoutResult result;
  const float size = settings.fontSize;
  if (size <= 0.0f) return result;
  const std::u32string text = DecodeUtf8(utf8);
  const float maxWidth = settings.wrap ? rect.width : 0.0f;
  std::size_t from = 0;
  for (;;) {
    const std::size_t newline = text.find(U'\n', from);
    const std::size_t to = newline == std::u32string::npos ? text.size() : newline;
    BreakParagraph(font, size, std::u32string_view(text).substr(from, to - from), maxWidth, result.lines);
    if (newline == std::u32string::npos) break;
    from = newline + 1;
  }

  const float ascent = font.Ascent(size);
  const float lineHeight = font.LineHeight(size) * settings.lineSpacing;
  // Every paragraph adds a line, so size() - 1 cannot underflow. Three lines with line height 50,
  // ascent 30 and descent -10 give 2 * 50 + 30 + 10 = 140.
  const float blockHeight =
      static_cast<float>(result.lines.size() - 1) * lineHeight + ascent - font.Descent(size);
  float top = rect.y + rect.height;
  if (Row(settings.alignment) == 1) top = rect.Center().y + blockHeight * 0.5f;
  if (Row(settings.alignment) == 2) top = rect.y + blockHeight;

  float widest = 0.0f;
  for (std::size_t k = 0; k < result.lines.size(); ++k) {
    TextLine& line = result.lines[k];
    float x = rect.x;
    if (Column(settings.alignment) == 1) x = rect.Center().x - line.width * 0.5f;
    if (Column(settings.alignment) == 2) x = rect.x + rect.width - line.width;
    // The origin lies on the baseline, with y pointing up: for top 200 and the same metrics the
    // baselines are at 170, 120 and 70.
    line.origin = {x, top - ascent - static_cast<float>(k) * lineHeight};
    widest = std::max(widest, line.width);
  }
  result.size = {widest, blockHeight};
  if (atlas == nullptr || mesh == nullptr) return result;

  // Scales glyph boxes from atlas pixels to layout units: size 40 from a 60-pixel atlas gives 2/3.
  const float k = size / static_cast<float>(atlas->PixelSize());
  for (const TextLine& line : result.lines) {
    glm::vec2 pen = line.origin;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      const char32_t c = line.text[i];
      if (i > 0) pen.x += font.Kerning(line.text[i - 1], c, size);
      const FontAtlas::Glyph* g = atlas->Find(c);
      if (g == nullptr) g = atlas->Find(kReplacement);
      // Glyphs with an empty box add no quad, but the pen still advances.
      if (g != nullptr && g->boxMax.x > g->boxMin.x && g->boxMax.y > g->boxMin.y)
        mesh->AddQuad(pen + g->boxMin * k, pen + g->boxMax * k, g->uvMin, g->uvMax, color);
      // Advances by the original character even when the replacement glyph was drawn, as Measure
      // did for the line width.
      pen.x += font.Advance(c, size);
    }
  }
  return result;
}

}  // namespace engine::ui
