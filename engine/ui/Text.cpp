/*
 * Draws a string by handing it to TextLayout with a glyph atlas sized for the screen. The
 * resulting mesh is cached with the inputs it was built from and copied out until one of them
 * changes.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FontLibrary.h"

GALE_REGISTER_TYPE(engine::ui::Text);

namespace engine::ui {

Font* Text::GetFont() const { return Engine::Get().Service<FontLibrary>().Get(font); }

TextLayoutSettings Text::Settings() const { return {fontSize, alignment, wrap, lineSpacing}; }

int Text::AtlasPixelSize() const {
  // Under a canvas the world scale is screen pixels per local unit.
  const float scale = std::abs(GetTransform().LossyScale().y);
  // Font size 40 at scale 1.5 asks for a 60-pixel atlas; a zero scale counts as 1.
  return static_cast<int>(std::lround(fontSize * (scale > 0.0f ? scale : 1.0f)));
}

TextLayoutResult Text::Measure() const {
  const Font* f = GetFont();
  if (f == nullptr) return {};
  return TextLayout::Layout(*f, text, GetRectTransform().Rect(), Settings());
}

void Text::PopulateMesh(UiMesh& mesh) const {
  mesh.Clear();
  Font* f = GetFont();
  if (f == nullptr || text.empty() || fontSize <= 0.0f) return;
  const FontAtlas& atlas = f->Atlas(AtlasPixelSize());
  // The atlas pointer is part of the key because the mesh's texture coordinates belong to that
  // atlas.
  MeshKey key{text, GetRectTransform().Rect(), Settings(), DrawColor(), &atlas};
  if (!(key == cachedKey_)) {
    cachedMesh_.Clear();
    TextLayout::Layout(*f, text, key.rect, key.settings, &atlas, &cachedMesh_, key.color.ToVec4());
    cachedKey_ = std::move(key);
  }
  mesh = cachedMesh_;
}

UiTexture Text::MainTexture() const {
  Font* f = GetFont();
  if (f == nullptr) return {};
  // Uses the same pixel size as PopulateMesh, so the texture matches the mesh.
  return {{}, &f->Atlas(AtlasPixelSize())};
}

}  // namespace engine::ui
