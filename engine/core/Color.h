// RGBA colour with float channels in 0–1.
#pragma once

#include <glm/vec4.hpp>

namespace engine {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
  // t is not clamped: 0 gives x, 1 gives y, and values outside extrapolate. From 0.2 to 0.6, t =
  // 0.5 gives 0.4.
  static Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

}  // namespace engine
