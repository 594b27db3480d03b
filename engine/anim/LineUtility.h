// Polyline simplification (Ramer–Douglas–Peucker) for 2D and 3D point lists. Called by
// curve tools that thin out sampled data before turning it into keys, and by line drawing.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct LineUtility {
  // Keeps the first and last points and every point farther than `tolerance` (in the
  // points' units, >= 0) from the simplified line; lists of fewer than three points come
  // back unchanged. The kept points keep their order.
  static std::vector<glm::vec2> Simplify(const std::vector<glm::vec2>& points, float tolerance);
  static std::vector<glm::vec3> Simplify(const std::vector<glm::vec3>& points, float tolerance);
  // The same, as ascending indices into `points`.
  static std::vector<std::size_t> SimplifyIndices(const std::vector<glm::vec2>& points, float tolerance);
  static std::vector<std::size_t> SimplifyIndices(const std::vector<glm::vec3>& points, float tolerance);
};

}  // namespace engine
