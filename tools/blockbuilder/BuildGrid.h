// The block builder's grid: turns a point into the whole-number coordinates of the cell
// that holds it, in the grid object's own space. One per block builder scene; EditorInput
// finds it at start.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class BuildGrid : public engine::Component {
 public:
  glm::vec3 cellSize{1.0f};  // m, each > 0

  // The cell of `point` (world space), each coordinate rounded down to a whole number.
  glm::vec3 WorldToCell(const glm::vec3& point) const;

  static void Describe(engine::TypeInfo<BuildGrid>& t) {
    t.Base<engine::Component>();
    t.Field("cellSize", &BuildGrid::cellSize);
  }
};
