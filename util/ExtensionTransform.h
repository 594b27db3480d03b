// Transform helpers: finding a descendant by name, the world box around a hierarchy's
// renderers, and setting a world scale. Called by pickables, zones, the shadow mask and
// layout code.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/render/RendererBounds.h"

struct ExtensionTransform {
  // Depth-first, pre-order, `t` itself first, children in index order, inactive objects
  // included; nullptr when no transform has exactly this name.
  static engine::Transform* FindInChildren(engine::Transform& t, std::string_view name);

  // The box around the world bounds of every renderer on `target` and its active
  // descendants (disabled renderers included); a zero-size box at the target's position
  // when there is none.
  static engine::Bounds GetCombinedBounds(const engine::Transform& target);

  // Makes the world scale `scale`, ignoring rotation and shear.
  static void SetLossyScale(engine::Transform& t, const glm::vec3& scale);
};
