#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const glm::mat4& viewProj) {
  // A point is inside when -w <= x, y, z <= w; each inequality is a plane built from the
  // matrix's rows (glm stores columns, so row r is m[0][r], m[1][r], ...).
  const auto row = [&](int r) { return glm::vec4(viewProj[0][r], viewProj[1][r], viewProj[2][r], viewProj[3][r]); };
  const glm::vec4 w = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[axis * 2] = w + row(axis);
    planes_[axis * 2 + 1] = w - row(axis);
  }
}

bool Frustum::MayContain(const Bounds& box) const {
  const glm::vec3& c = box.Center();
  const glm::vec3& e = box.Extents();
  for (const glm::vec4& p : planes_) {
    // The box corner furthest along the plane's normal, measured as centre plus reach.
    const float reach = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
