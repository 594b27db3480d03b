// The UI's pointer input: turns each frame's pointer events (engine::Input: mouse and
// fingers alike) into handler calls on UI objects (PointerHandlers.h). Created on first use
// by Engine::Service<EventSystem>() (a waking Canvas does it); tests and headless drivers
// may also feed it pointers directly, or Click() a button.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Graphic;

// The raycast walks graphics front to back (the last drawn is in front), skipping those
// that are not raycast targets, those under a CanvasGroup that does not block raycasts and
// points that an IRaycastFilter on the graphic's object or its parents refuses.
class EventSystem final : public EngineService {
 public:
  // The pointer id Click() uses, apart from the mouse's and the fingers'.
  static constexpr int kClickPointerId = -1;

  EventSystem();
  static EventSystem& Current();

  float dragThreshold = 5.0f;  // screen px a pointer moves before a drag begins, >= 0
  // Off: Input's pointer events are left alone (the canvases are still fitted).
  bool readInput = true;

  // Raycasts
  // Graphics under the point, front to back.
  std::vector<Graphic*> RaycastAll(const glm::vec2& screenPoint) const;
  // The object of the front-most graphic under the point; nullptr over nothing.
  GameObject* Raycast(const glm::vec2& screenPoint) const;
  // Whether a pointer that is down now is over a UI graphic.
  bool IsPointerOverUi(int pointerId) const;

  // Pointers, processed at once
  void Process(const PointerEvent& event);
  void PointerDown(int pointerId, const glm::vec2& position) { Process({pointerId, PointerPhase::Down, position}); }
  void PointerMove(int pointerId, const glm::vec2& position) { Process({pointerId, PointerPhase::Move, position}); }
  void PointerUp(int pointerId, const glm::vec2& position) { Process({pointerId, PointerPhase::Up, position}); }
  // The pointer's data while it is down; nullptr otherwise.
  const PointerEventData* FindPointer(int pointerId) const;
  // A fresh event for code that calls a handler itself (e.g. to interrupt a joystick).
  PointerEventData NewPointerEvent() const { return {}; }

  // Presses and releases a pointer at the centre of the object's rectangle (it needs a
  // RectTransform). true when the press landed on the object or one of its children, i.e.
  // nothing covered it; the click itself still obeys the handlers (interactable...).
  bool Click(GameObject& target);

  // Engine only
  void OnInput() override;

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> downTarget;
    Ref<GameObject> upTarget;
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
  };
  void Down(const PointerEvent& event);
  void Move(const PointerEvent& event);
  void Up(const PointerEvent& event);
  PointerState* FindState(int pointerId);

  std::vector<PointerState> pointers_;
};

}  // namespace engine::ui
