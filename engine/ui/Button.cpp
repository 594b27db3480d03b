/*
 * Tracks whether the button is held and tints its graphic to match, then passes a click on to its
 * listeners. The tint is worked out afresh from the flags each time, so a lock by a CanvasGroup
 * shows without any notice from it.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

GALE_REGISTER_TYPE(engine::ui::Button);

namespace engine::ui {

bool Button::IsInteractable() const { return interactable && CanvasGroup::Effective(GetGameObject()).interactable; }

void Button::SetInteractable(bool value) {
  if (interactable == value) return;
  interactable = value;
  // Drops the press, so that a button unlocked later does not come back in its pressed colour.
  if (!value) pressed_ = false;
  ApplyTint();
}

Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Button::ApplyTint() {
  Graphic* g = Target();
  if (g == nullptr) return;
  if (!IsInteractable()) g->SetTint(disabledColor);
  else g->SetTint(pressed_ ? pressedColor : normalColor);
}

void Button::OnDisable() {
  pressed_ = false;
  if (Graphic* g = Target()) g->SetTint(normalColor);
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  // Cleared even when locked, or a button locked in mid-press would stay pressed.
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  onAnyClick.Raise();
  onClick.Invoke();
}

}  // namespace engine::ui
