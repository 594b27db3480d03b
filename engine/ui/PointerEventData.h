// What the UI event system tells pointer handlers about one pointer (the mouse or a
// finger): where it is, where it went down, what it pressed and whether it is dragging.
// Made by EventSystem for each pointer from its Down to its Up; handlers read it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};       // screen px, bottom-left origin
  glm::vec2 pressPosition{0.0f};  // where it went down
  glm::vec2 delta{0.0f};          // since the previous event of this pointer
  Ref<GameObject> pointerCurrentRaycast;  // front-most object under the pointer now
  Ref<GameObject> pointerPress;           // the object that took the press
  bool dragging = false;
};

}  // namespace engine::ui
