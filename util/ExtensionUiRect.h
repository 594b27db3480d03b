// Authoring aids on UI rect transforms: the world centre of an element's rectangle, and
// turning an element's current rectangle into anchors, either stretched with its parent
// or pinned at one point. Aids for authoring; nothing in the running game calls them.
#pragma once

#include <glm/vec3.hpp>

#include "engine/ui/RectTransform.h"

struct ExtensionUiRect {
  // The centre of r's rectangle (z = 0 locally) in world space.
  static glm::vec3 GetCenter(const engine::ui::RectTransform& r);

  // Anchors at the rectangle's corners in the parent, offsets zero: it stretches with the
  // parent from now on. Fractions are rounded to 4 decimals. Needs a parent RectTransform
  // with a size; otherwise logged and skipped.
  static void SetAnchorsToCorners(engine::ui::RectTransform& r);

  // Both anchors at the point where r's pivot stands in the parent, size delta = its
  // current size, anchored position zero (z kept): a fixed-size element that stays put.
  // Needs a parent RectTransform with a size; otherwise logged and skipped.
  static void SetAnchorsToPivot(engine::ui::RectTransform& r);
};
