// Base of every UI element that draws and can be hit by the pointer (Image, Text): its
// colour, whether it takes pointer raycasts, and the mesh it draws inside its
// RectTransform. Concrete graphics are authored on UI objects under a Canvas; the UI
// renderer and the event system walk them through Canvas::GraphicsInDrawOrder().
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

class Canvas;
class FontAtlas;

// What a graphic's mesh samples: nothing (plain colour), a PNG under assets/, or a glyph atlas.
struct UiTexture {
  std::string path;                  // PNG, when not empty
  const FontAtlas* atlas = nullptr;  // glyphs, when set; lives as long as its font library
};

class Graphic : public Component {
 public:
  Color color;                // multiplies the texture
  bool raycastTarget = true;  // whether the pointer can hit it

  // Set by selectables (a button's pressed tint); multiplies `color`; not authored.
  const Color& Tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }
  // color × tint, the colour its vertices get before canvas-group alpha.
  Color DrawColor() const;

  RectTransform& GetRectTransform() const;
  // The nearest canvas above (or on) this object; nullptr outside a canvas.
  Canvas* GetCanvas() const;

  // Fills `mesh` (cleared first) in local space; empty when there is nothing to draw.
  virtual void PopulateMesh(UiMesh& mesh) const = 0;
  virtual UiTexture MainTexture() const { return {}; }

  void Awake() override;

  static void Describe(TypeInfo<Graphic>& t) {
    t.Base<Component>();
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
  }

 private:
  Color tint_;
};

}  // namespace engine::ui
