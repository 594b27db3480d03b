// Seedable random source. One global instance serves the game so that a headless run
// with a given seed is reproducible.
#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 12345) : gen_(seed) {}
  void Seed(std::uint32_t seed) { gen_.seed(seed); }

  // Uniform in [min, max], both ends included; the ends may come in either order.
  float Range(float min, float max);
  // Uniform in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform in [0, 1].
  float Value();
  // Uniform point in the unit disc.
  glm::vec2 InsideUnitCircle();

  static Random& Global();

 private:
  std::mt19937 gen_;
};

}  // namespace engine
