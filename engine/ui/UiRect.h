// An axis-aligned rectangle in a UI element's local space (or in screen pixels): the
// minimum corner and the size. RectTransform::Rect() returns one; layout helpers, the
// event system and the UI renderer read it.
#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

struct UiRect {
  float x = 0.0f;       // minimum corner
  float y = 0.0f;
  float width = 0.0f;   // >= 0 for a laid-out element
  float height = 0.0f;

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside.
  bool Contains(const glm::vec2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }

  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine::ui
