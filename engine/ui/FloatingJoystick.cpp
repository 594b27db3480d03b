/*
 * Steers a Joystick from one finger or from the movement keys and keeps the ring and knob drawings
 * in step. A press records the pointer id and centre, and drags become deflections in Follow.
 * Release goes out through the Joystick's own pointer-up handler and comes back through the
 * pointerUp listener, which clears the touch. Update gives way to a touch, so keys and finger do
 * not write together.
 */
#include "engine/ui/FloatingJoystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"

GALE_REGISTER_TYPE(engine::ui::FloatingJoystick);

namespace engine::ui {

// Looked up on each call, so a changed reference takes effect at once; callers must handle
// nullptr.
Joystick* FloatingJoystick::Target() const {
  if (Joystick* j = joystick.Get()) return j;
  return GetComponent<Joystick>();
}

// Follow divides by this, so a ring of zero width falls through to the radius: 120 units at a
// world scale of 2 give 240 px.
float FloatingJoystick::ReachPixels() const {
  if (const RectTransform* ring = background.Get()) {
    const auto corners = ring->GetWorldCorners();
    const float halfWidth = glm::distance(corners[0], corners[3]) * 0.5f;
    if (halfWidth > 0.0f) return halfWidth;
  }
  // Under a canvas the world scale is screen pixels per canvas unit.
  return std::max(radius, 1e-3f) * std::abs(GetTransform().LossyScale().x);
}

// ---- Lifecycle ----

void FloatingJoystick::OnEnable() {
  if (Joystick* j = Target()) {
    j->pointerUp.AddListener(this, &FloatingJoystick::OnJoystickReleased);
    // Remembered because Target() may name another joystick by the time OnDisable removes the
    // listener.
    subscribed_ = j;
  }
  ShowRing(!hideWhenIdle);
  PlaceKnob(glm::vec2(0.0f));
}

void FloatingJoystick::OnDisable() {
  if (Joystick* j = subscribed_.Get()) j->pointerUp.RemoveListener(this, &FloatingJoystick::OnJoystickReleased);
  subscribed_.Reset();
  // Read before the two flags are cleared below. The listener is already gone, so the final
  // OnPointerUp does not call back into this object.
  const bool wasDriving = IsTouching() || keysDriving_;
  touchId_ = kNoTouch;
  keysDriving_ = false;
  if (Joystick* j = Target(); j != nullptr && wasDriving) j->OnPointerUp();
}

void FloatingJoystick::Update() {
  if (!keyboard || IsTouching()) return;
  Joystick* j = Target();
  if (j == nullptr) return;
  const glm::vec2 axis = Engine::Get().Service<Input>().MoveAxis();
  // Only while keys are (or were just) held, so other drivers of the joystick keep theirs.
  if (axis != glm::vec2(0.0f)) {
    j->SetInput(axis);
    keysDriving_ = true;
    return;
  }
  // Writes a single zero after the keys are let go, then leaves the input alone.
  if (!keysDriving_) return;
  keysDriving_ = false;
  j->SetInput(glm::vec2(0.0f));
}

// ---- Pointer ----

void FloatingJoystick::OnPointerDown(PointerEventData& data) {
  if (IsTouching()) return;  // one finger steers; others are ignored
  touchId_ = data.pointerId;
  // Otherwise Update would still send the keys' closing zero once the finger lifts.
  keysDriving_ = false;
  centre_ = data.position;
  PlaceRing(data.position);
  ShowRing(true);
  Follow(data.position);
}

void FloatingJoystick::OnDrag(PointerEventData& data) {
  if (data.pointerId != touchId_) return;
  Follow(data.position);
}

void FloatingJoystick::OnPointerUp(PointerEventData& data) {
  if (data.pointerId != touchId_) return;
  // With no Joystick nothing raises pointerUp, so the touch is ended directly.
  if (Joystick* j = Target()) j->OnPointerUp();
  else OnJoystickReleased();
}

void FloatingJoystick::OnJoystickReleased() {
  // Also when code interrupts the joystick: the finger no longer steers until it lifts.
  touchId_ = kNoTouch;
  PlaceKnob(glm::vec2(0.0f));
  ShowRing(!hideWhenIdle);
}

// ---- Visuals ----

void FloatingJoystick::Follow(const glm::vec2& screenPoint) {
  glm::vec2 input = (screenPoint - centre_) / ReachPixels();
  const float length = glm::length(input);
  if (length > 1.0f) input /= length;
  // Tests the length from before the clamp and does not rescale: with a dead zone of 0.2, 0.15
  // becomes 0 while 0.25 stays 0.25. A finger 150 px out on a 100 px reach was already cut from
  // 1.5 to 1.
  if (length < std::clamp(deadZone, 0.0f, 1.0f)) input = glm::vec2(0.0f);
  if (Joystick* j = Target()) j->SetInput(input);
  // The knob shows what the joystick reports after SetInput, not the raw finger offset.
  PlaceKnob(Target() != nullptr ? Target()->Direction() : input);
}

void FloatingJoystick::ShowRing(bool visible) {
  RectTransform* ring = background.Get();
  if (ring == nullptr || ring->GetGameObject().ActiveSelf() == visible) return;
  ring->GetGameObject().SetActive(visible);
}

void FloatingJoystick::PlaceRing(const glm::vec2& screenPoint) {
  RectTransform* ring = background.Get();
  if (ring == nullptr) return;
  // Move it so the centre of its rectangle, not its pivot, sits under the finger.
  const auto corners = ring->GetWorldCorners();
  const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
  Transform& t = ring->GetTransform();
  t.SetPosition(t.Position() + glm::vec3(screenPoint.x - centre.x, screenPoint.y - centre.y, 0.0f));
}

void FloatingJoystick::PlaceKnob(const glm::vec2& input) {
  RectTransform* knob = handle.Get();
  RectTransform* ring = background.Get();
  if (knob == nullptr) return;
  // Local units here, not the screen pixels of ReachPixels, because the anchored position is
  // local: width 200, range 0.5 and full deflection move the knob 50 units.
  const float reach = ring != nullptr ? ring->Rect().width * 0.5f : radius;
  knob->SetAnchoredPosition(input * reach * std::clamp(handleRange, 0.0f, 1.0f));
}

}  // namespace engine::ui
