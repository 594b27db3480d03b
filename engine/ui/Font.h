// A TrueType font file read with stb_truetype: metrics for text layout at any size and a
// glyph atlas per pixel size, baked on first use and kept. Loaded and owned by
// FontLibrary; read by Text and the UI renderer.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ui/FontAtlas.h"

namespace engine::ui {

class Font {
 public:
  // nullptr with the reason in *error when the file is missing or not a font.
  static std::unique_ptr<Font> FromFile(const std::string& path, std::string* error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Metrics in pixels for an em of `size` pixels.
  float Ascent(float size) const;   // above the baseline, > 0
  float Descent(float size) const;  // below the baseline, <= 0
  float LineHeight(float size) const;  // baseline to baseline
  // Horizontal pen advance; a character the font lacks advances like '?'.
  float Advance(char32_t c, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  bool HasGlyph(char32_t c) const;

  // The atlas to draw an em of `pixelSize` pixels with: the smallest baked size at or above
  // it (at most kLargestAtlas, scaled up beyond), baked once. A few fixed sizes keep text
  // that grows and shrinks in an animation from baking an atlas for every frame.
  const FontAtlas& Atlas(int pixelSize);
  static constexpr int kLargestAtlas = 128;
  // The baked size that serves `pixelSize`.
  static int AtlasSizeFor(int pixelSize);

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<FontAtlas> Bake(int pixelSize) const;

  std::unique_ptr<Impl> impl_;
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace engine::ui
