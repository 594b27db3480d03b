// The on-screen joystick's touch side: the ring appears where a finger goes down inside
// this object's area, the knob follows, and the deflection (length <= 1) goes to the
// engine's Joystick; arrow keys and WASD drive it on desktops. Authored on the HUD's
// joystick area next to a raycast-target graphic (a transparent Image will do).
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Lifting the finger calls the Joystick's pointer-up handler, which returns it to rest;
// code that calls that handler itself (to interrupt steering) ends the touch too. Keys
// only write the input while held (and once on release), so other drivers keep theirs.
class FloatingJoystick final : public Component,
                               public IPointerDownHandler,
                               public IDragHandler,
                               public IPointerUpHandler {
 public:
  Ref<Joystick> joystick;         // the input it drives; the one on this object when unset
  Ref<RectTransform> background;  // the ring, a child of this area; its half width is the reach
  Ref<RectTransform> handle;      // the knob, a child of the ring anchored at its centre
  float radius = 120.0f;          // canvas units, the reach when there is no ring, > 0
  float handleRange = 1.0f;       // knob travel as a share of the reach, 0–1
  float deadZone = 0.0f;          // 0–1, smaller deflections read as rest
  bool hideWhenIdle = true;       // the ring shows only while a finger is down
  bool keyboard = true;           // arrows and WASD when no finger is down

  bool IsTouching() const { return touchId_ != kNoTouch; }
  // Screen px where the current touch went down (the ring's centre).
  glm::vec2 TouchCentre() const { return centre_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Describe(TypeInfo<FloatingJoystick>& t) {
    t.Base<Component>();
    t.Field("joystick", &FloatingJoystick::joystick);
    t.Field("background", &FloatingJoystick::background);
    t.Field("handle", &FloatingJoystick::handle);
    t.Field("radius", &FloatingJoystick::radius, engine::NotNegative());
    t.Field("handleRange", &FloatingJoystick::handleRange);
    t.Field("deadZone", &FloatingJoystick::deadZone);
    t.Field("hideWhenIdle", &FloatingJoystick::hideWhenIdle);
    t.Field("keyboard", &FloatingJoystick::keyboard);
  }

 private:
  static constexpr int kNoTouch = -1000000;

  Joystick* Target() const;
  // Screen px of one unit of deflection.
  float ReachPixels() const;
  void Follow(const glm::vec2& screenPoint);
  void ShowRing(bool visible);
  void PlaceRing(const glm::vec2& screenPoint);
  void PlaceKnob(const glm::vec2& input);
  // The joystick's pointer-up handler ran (this finger's, or code interrupting it).
  void OnJoystickReleased();

  int touchId_ = kNoTouch;
  glm::vec2 centre_{0.0f};
  bool keysDriving_ = false;
  Ref<Joystick> subscribed_;
};

}  // namespace engine::ui
