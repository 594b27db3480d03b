// Rotation conventions of the engine: Euler angles in degrees, applied z, then x, then y
// (yaw about +y is outermost), as level authors know them from common engines.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);  // degrees in [0, 360)

}  // namespace engine
