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
    t.Field("fontSize", &Text::fontSize, engine::NotNegative());
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
    t.Field("lineSpacing", &Text::lineSpacing);
  }

 private:
  // What the last mesh was built from: the HUD's labels rarely change between frames.
  struct MeshKey {
    std::string text;
    UiRect rect;
    TextLayoutSettings settings;
    Color color;
    const FontAtlas* atlas = nullptr;
    bool operator==(const MeshKey& o) const {
      return text == o.text && rect == o.rect && settings.fontSize == o.settings.fontSize &&
             settings.alignment == o.settings.alignment && settings.wrap == o.settings.wrap &&
             settings.lineSpacing == o.settings.lineSpacing && color == o.color && atlas == o.atlas;
    }
  };

  TextLayoutSettings Settings() const;
  // The atlas pixel size that matches one screen pixel per atlas texel.
  int AtlasPixelSize() const;

  mutable MeshKey cachedKey_;
  mutable UiMesh cachedMesh_;
};

}  // namespace engine::ui
