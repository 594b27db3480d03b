// The on-screen joystick's input side: a deflection vector inside the unit disc that the
// player's finger (or a headless driver) sets, and the lifted-finger handler that lets it
// spring back to rest. Authored on the HUD; read every frame by whatever it steers.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Joystick : public Component {
 public:
  // Raised after a lifted finger has returned the input to rest.
  Event<> pointerUp;

  // Input: x to the right, y up the screen; length 0–1.
  glm::vec2 Direction() const { return input_; }
  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  // Longer vectors are scaled back onto the unit circle; non-finite ones read as rest.
  void SetInput(const glm::vec2& input);

  // The lifted-finger handler: input back to rest, then pointerUp.
  void OnPointerUp();

  static void Describe(TypeInfo<Joystick>& t) { t.Base<Component>(); }

 private:
  glm::vec2 input_{0.0f};
};

}  // namespace engine
