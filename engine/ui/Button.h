// A pressable UI element: a click (press and release over it) invokes onClick, authored
// as (target, method) entries, plus code listeners on onClick.runtime. Not interactable
// (its flag or a CanvasGroup above), it ignores the pointer. It tints its target graphic
// per state. Authored on HUD and window buttons next to their Image.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/CallbackList.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class Button final : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted; the graphic on this object when unset
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  CallbackList onClick;
  // Raised for every click of any button, before its own listeners (sounds, haptics).
  static inline Event<> onAnyClick;

  // Its own flag and every CanvasGroup above it.
  bool IsInteractable() const;
  void SetInteractable(bool value);
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;
  // Follows changes of CanvasGroups above it.
  void LateUpdate() override { ApplyTint(); }

  static void Describe(TypeInfo<Button>& t) {
    t.Base<Component>();
    t.Field("interactable", &Button::interactable);
    t.Field("targetGraphic", &Button::targetGraphic);
    t.Field("normalColor", &Button::normalColor);
    t.Field("pressedColor", &Button::pressedColor);
    t.Field("disabledColor", &Button::disabledColor);
    t.Field("onClick", &Button::onClick);
  }

 private:
  Graphic* Target() const;
  void ApplyTint();

  bool pressed_ = false;
};

}  // namespace engine::ui
