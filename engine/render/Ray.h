// A half-line in world space: where it starts and the unit direction it runs in. Made by
// Camera::ScreenPointToRay for picking and handed to ray casts.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
