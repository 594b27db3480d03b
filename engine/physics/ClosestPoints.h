// Closest-point helpers of the collider shapes: on a segment, on a triangle, in an
// oriented box. Used by the colliders' ClosestPoint and by tests; all in world space.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::closest_points {

glm::vec3 OnSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b);
glm::vec3 OnTriangle(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
// A box of the given half extents, centred at center and turned by rotation; the point
// itself when it is inside.
glm::vec3 InBox(const glm::vec3& point, const glm::vec3& center, const glm::quat& rotation,
                const glm::vec3& halfExtents);
// A ball around center; the point itself when it is inside.
glm::vec3 InBall(const glm::vec3& point, const glm::vec3& center, float radius);

}  // namespace engine::closest_points
