// A text label: a UTF-8 string drawn with a TrueType font (the HUD's rounded face by
// default) at a size in canvas units, aligned on one of nine anchors of its rectangle and
// wrapped at its width. Authored on UI objects; counters and windows set its text; the UI
// renderer draws it from a glyph atlas baked at the on-screen pixel size.
#pragma once

#include <string>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Font;

class Text final : public Graphic {
 public:
  std::string text;
  std::string font;         // .ttf, absolute or under assets/; empty = FontLibrary::kDefaultFont
  float fontSize = 40.0f;   // canvas units, > 0
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;  // × the font's line height

  Text() { raycastTarget = false; }

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }

  // The layout in the rectangle as it stands (no glyphs); empty when the font is missing.
  TextLayoutResult Measure() const;
  // The loaded font; nullptr when it cannot be read (logged once).
  Font* GetFont() const;

  void PopulateMesh(UiMesh& mesh) const override;
  UiTexture MainTexture() const override;

  static void Describe(TypeInfo<Text>& t) {
    t.Base<Graphic>();
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
    t.Field("lineSpacing", &Text::lineSpacing);
  }

 private:
  TextLayoutSettings Settings() const;
  // The atlas pixel size that matches one screen pixel per atlas texel.
  int AtlasPixelSize() const;
};

}  // namespace engine::ui
