/*
 * Finds nearest points by projecting onto a shape and clamping to its limits. The box and ball are
 * solid, so a point inside comes back unchanged, which lets callers detect it by comparison.
 */
#include "engine/physics/ClosestPoints.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine::closest_points {

glm::vec3 OnSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  // A capsule shrunk to a ball has a == b, and the division below would then be by zero.
  if (lengthSquared <= 0.0f) return a;
  const float t = glm::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
  return a + ab * t;
}

// By the Voronoi regions of the triangle's vertices, edges and face (Ericson, Real-Time
// Collision Detection, 5.1.5).
glm::vec3 OnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  // d1 to d6 are the offsets of p from a, b and c projected on ab and ac; their signs pick the
  // region, vertices and edges before the face.
  const glm::vec3 ab = b - a;
  const glm::vec3 ac = c - a;
  const glm::vec3 ap = p - a;
  const float d1 = glm::dot(ab, ap);
  const float d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;

  const glm::vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp);
  const float d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;

  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));

  const glm::vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp);
  const float d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;

  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));

  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));

  const float sum = va + vb + vc;
  if (sum == 0.0f) return a;  // degenerate triangle
  const float v = vb / sum;
  const float w = vc / sum;
  return a + ab * v + ac * w;
}

glm::vec3 InBox(const glm::vec3& point, const glm::vec3& center, const glm::quat& rotation,
                const glm::vec3& halfExtents) {
  // In the box's own frame the nearest point is a clamp per axis, which needs half extents of 0 or
  // more.
  const glm::vec3 local = glm::inverse(rotation) * (point - center);
  const glm::vec3 clamped = glm::clamp(local, -halfExtents, halfExtents);
  // Returning the input avoids the rounding of rotating there and back.
  if (clamped == local) return point;
  return center + rotation * clamped;
}

glm::vec3 InBall(const glm::vec3& point, const glm::vec3& center, float radius) {
  const glm::vec3 offset = point - center;
  const float distance = glm::length(offset);
  if (distance <= radius) return point;
  // The distance exceeds the radius here, so it is not 0 for a valid radius; distance 5 and radius
  // 2 scale the offset by 0.4.
  return center + offset * (radius / distance);
}

}  // namespace engine::closest_points
