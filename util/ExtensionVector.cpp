/*
 * Takes component magnitudes and draws a random number between a vector's two components.
 */
#include "util/ExtensionVector.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Random.h"

glm::vec3 ExtensionVector::Abs(const glm::vec3& v) { return glm::abs(v); }

float ExtensionVector::RandomBetween(const glm::vec2& v) {
  // Sorting the ends lets (5, 2) draw from 2 to 5.
  return engine::Random::Global().Range(std::min(v.x, v.y), std::max(v.x, v.y));
}
