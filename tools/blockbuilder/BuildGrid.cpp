/*
 * Maps a world point to its cell through the grid object's inverse transform.
 */
#include "tools/blockbuilder/BuildGrid.h"

#include <glm/common.hpp>

#include "engine/core/Transform.h"

GALE_REGISTER_TYPE(BuildGrid);

glm::vec3 BuildGrid::WorldToCell(const glm::vec3& point) const {
  const glm::vec3 local = GetTransform().InverseTransformPoint(point);
  // The lower bound prevents division by zero; flooring sends -0.2 to -1, not 0.
  return glm::floor(local / glm::max(cellSize, glm::vec3(1e-6f)));
}
