/*
 * Thins out polylines by repeatedly splitting them at the point farthest from a straight segment.
 * KeptIndices does the work for both dimensions. KeptPoints turns its indices back into points,
 * and the public overloads only pick the vector type and the form of the result.
 */
#include "engine/anim/LineUtility.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Distance from p to the segment a–b (to a itself when the segment has no length).
template <class V>
float DistanceToSegment(const V& p, const V& a, const V& b) {
  const V ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  if (lengthSquared == 0.0f) return glm::distance(p, a);
  // Clamping measures to the nearer end when p projects beyond the segment. For a = (0, 0), b =
  // (2, 0), p = (5, 4) the ratio 2.5 becomes 1 and the distance is 5.
  const float along = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
  return glm::distance(p, a + ab * along);
}

// An explicit stack instead of recursion: long sampled lines must not exhaust the stack.
template <class V>
std::vector<std::size_t> KeptIndices(const std::vector<V>& points, float tolerance) {
  const std::size_t count = points.size();
  std::vector<std::size_t> kept;
  // Returning here also keeps front() and count - 1 below from meeting an empty list.
  if (count < 3) {
    for (std::size_t i = 0; i < count; ++i) kept.push_back(i);
    return kept;
  }
  std::vector<bool> keep(count, false);
  keep.front() = true;
  keep.back() = true;
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, count - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    float farthest = 0.0f;
    std::size_t farthestIndex = first;
    for (std::size_t i = first + 1; i < last; ++i) {
      const float d = DistanceToSegment(points[i], points[first], points[last]);
      if (d > farthest) {
        farthest = d;
        farthestIndex = i;
      }
    }
    // The first test catches spans with no inner point off the segment; without it a negative
    // tolerance would push the same span forever. For (0, 0), (1, 0), (2, 3), (3, 0) and tolerance
    // 1, index 2 splits the line, then index 1 is 0.83 away and goes, leaving 0, 2, 3.
    if (farthestIndex == first || farthest <= tolerance) continue;
    keep[farthestIndex] = true;
    spans.emplace_back(first, farthestIndex);
    spans.emplace_back(farthestIndex, last);
  }
  // Spans finish out of order, so the flags are what bring the indices back in ascending order.
  for (std::size_t i = 0; i < count; ++i)
    if (keep[i]) kept.push_back(i);
  return kept;
}

template <class V>
std::vector<V> KeptPoints(const std::vector<V>& points, float tolerance) {
  std::vector<V> out;
  for (std::size_t i : KeptIndices(points, tolerance)) out.push_back(points[i]);
  return out;
}

}  // namespace

std::vector<glm::vec2> LineUtility::Simplify(const std::vector<glm::vec2>& points, float tolerance) {
  return KeptPoints(points, tolerance);
}

std::vector<glm::vec3> LineUtility::Simplify(const std::vector<glm::vec3>& points, float tolerance) {
  return KeptPoints(points, tolerance);
}

std::vector<std::size_t> LineUtility::SimplifyIndices(const std::vector<glm::vec2>& points, float tolerance) {
  return KeptIndices(points, tolerance);
}

std::vector<std::size_t> LineUtility::SimplifyIndices(const std::vector<glm::vec3>& points, float tolerance) {
  return KeptIndices(points, tolerance);
}

}  // namespace engine
