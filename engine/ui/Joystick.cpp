#include "engine/ui/Joystick.h"

#include <cmath>

#include <glm/geometric.hpp>

GALE_REGISTER_TYPE(engine::Joystick);

namespace engine {

void Joystick::SetInput(const glm::vec2& input) {
  if (!std::isfinite(input.x) || !std::isfinite(input.y)) {
    input_ = glm::vec2(0.0f);
    return;
  }
  const float length = glm::length(input);
  if (length <= 1.0f) {
    input_ = input;
    return;
  }
  // Rounding may leave the scaled vector a hair long; trim it so callers may rely on <= 1.
  glm::vec2 scaled = input / length;
  while (glm::length(scaled) > 1.0f) scaled *= 1.0f - 1e-7f;
  input_ = scaled;
}

void Joystick::OnPointerUp() {
  input_ = glm::vec2(0.0f);
  pointerUp.Raise();
}

}  // namespace engine
