// The volume a view-projection matrix sees, as six planes, for leaving out of a pass what
// cannot reach its picture. Software GL shades every vertex it is given, seen or not, so a
// box wholly outside is not handed to it at all.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RendererBounds.h"

namespace engine {

class Frustum {
 public:
  // The clip volume of `viewProj` (OpenGL's: -w..w on every axis).
  explicit Frustum(const glm::mat4& viewProj);

  // False only when the box lies wholly outside one plane: a box that straddles a corner
  // of the volume may be kept though it shows nothing, never the other way round.
  bool MayContain(const Bounds& box) const;

 private:
  std::array<glm::vec4, 6> planes_;  // xyz inward normal, w offset; inside when dot >= 0
};

}  // namespace engine
