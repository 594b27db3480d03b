/*
 * Builds the matrix that takes world points into the decal's unit box and tests points against
 * that box.
 */
#include "engine/render/DecalProjector.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

GALE_REGISTER_TYPE(engine::DecalProjector);

namespace engine {

glm::mat4 DecalProjector::WorldToDecal() const {
  const Transform& t = GetTransform();
  // A zero size would make the matrix impossible to invert, and a negative one would mirror the
  // box.
  const glm::vec3 safe = glm::max(glm::abs(size), glm::vec3(1e-4f));
  // Read right to left: scale, pivot, rotation, position. The pivot is therefore in metres,
  // unscaled by size: with depth 2 and pivot z 1 the box spans local z 0 to 2, and z 1.5 maps to
  // 0.25.
  const glm::mat4 box = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation()) *
                        glm::translate(glm::mat4(1.0f), pivot) * glm::scale(glm::mat4(1.0f), safe);
  return glm::inverse(box);
}

bool DecalProjector::Covers(const glm::vec3& world) const {
  const glm::vec3 p = glm::vec3(WorldToDecal() * glm::vec4(world, 1.0f));
  return std::abs(p.x) <= 0.5f && std::abs(p.y) <= 0.5f && std::abs(p.z) <= 0.5f;
}

}  // namespace engine
