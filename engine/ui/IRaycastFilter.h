// Lets a component refuse pointer hits on its object's graphics (and those below it) at
// some screen points, e.g. a dimming overlay with holes that pass touches through. The
// EventSystem asks every enabled implementer on the hit graphic's object and its parents.
#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  // false: the pointer passes through here to whatever lies behind.
  virtual bool IsRaycastLocationValid(const glm::vec2& screenPoint) const = 0;
};

}  // namespace engine::ui
