// Fills the NavMeshSource on its object from a mesh the level already draws, so that the
// villagers' navigation mesh follows the island's real ground and obstacles: the drawn
// triangles above the waterline as walkable ground, or the drawn bounds as a solid block
// (a hut's walls, a palm's trunk, a rock). Authored next to the level's navigation surface.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeRegistry.h"

class NavSourceFromRenderer : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> _renderer;  // the drawn ground or obstacle
  engine::Ref<engine::NavMeshSource> _source;   // when unset, the source on the same object
  bool _solid = false;       // true: the renderer's world bounds block agents; false: its triangles are ground
  float _waterline = -1e9f;  // m, world height: ground triangles with a corner below it are left out
  float _margin = 0.0f;      // m, >= 0: a solid block grows by this on each side

  // Fills the source now; false (logged) when the renderer draws nothing usable.
  bool Fill();

  void Awake() override { Fill(); }

  static void Describe(engine::TypeInfo<NavSourceFromRenderer>& t);
};
