/*
 * Supplies what concrete graphics share: the tinted colour and lookups of their rectangle and
 * canvas.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

GALE_REGISTER_TYPE(engine::ui::Graphic);

namespace engine::ui {

Color Graphic::DrawColor() const {
  // Alpha multiplies as well: 0.8 with a tint of 0.5 draws at 0.4.
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Ensure(GetGameObject()); }

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

void Graphic::Awake() { RectTransform::Ensure(GetGameObject()); }

}  // namespace engine::ui
