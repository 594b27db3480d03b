/*
 * Draws every value from one Mersenne Twister, so under a given seed the order of calls decides
 * each result.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <numbers>

namespace engine {

float Random::Value() {
  return static_cast<float>(static_cast<double>(gen_()) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // This distribution includes both ends: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(gen_);
}

glm::vec2 Random::InsideUnitCircle() {
  // Without the square root, points would crowd the centre.
  const float r = std::sqrt(Value());
  const float a = Value() * 2.0f * std::numbers::pi_v<float>;
  return {r * std::cos(a), r * std::sin(a)};
}

Random& Random::Global() {
  static Random random;
  return random;
}

}  // namespace engine
