/*
 * Converts Euler degrees to quaternions and back, using the same y * x * z product both ways so
 * the angles read back describe the same rotation.
 */
#include "engine/core/MathUtil.h"

#include <cmath>

#include <glm/gtx/euler_angles.hpp>

namespace engine {

glm::quat EulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  float yaw = 0, pitch = 0, roll = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), yaw, pitch, roll);
  auto wrap = [](float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // -90 becomes 270, while 359.9999 becomes 0 so that rounding noise just below zero does not
    // read as a full turn.
    if (w >= 359.9995f) w = 0.0f;
    return w;
  };
  return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

}  // namespace engine
