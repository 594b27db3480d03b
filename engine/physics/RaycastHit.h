// What a ray cast found: the first surface point along the ray, its outward normal, the
// distance from the ray's origin and the collider. Returned by Physics::Raycast; the
// collider pointer is valid until that collider is destroyed (keep a Ref across frames).
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct RaycastHit {
  glm::vec3 point{0.0f};     // m, world space
  glm::vec3 normal{0.0f};    // unit length, world space, facing the ray's origin
  float distance = 0.0f;     // m, from the ray's origin
  Collider* collider = nullptr;
};

}  // namespace engine
