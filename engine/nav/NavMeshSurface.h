// Builds the level's navigation mesh from the active NavMeshSource components on its
// layers, for agents of the size set here. Authored once per level scene; it builds in
// its Start (when the scene's objects are all awake) and on Build(), and hands the mesh
// to NavMeshWorld, which drops it again when the surface is disabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class NavMeshSurface : public Component {
 public:
  float agentRadius = 0.5f;          // m, > 0: the mesh keeps this far from walls and edges
  float agentHeight = 2.0f;          // m, > 0: clearance needed under overhangs
  float maxClimb = 0.4f;             // m, >= 0: highest step walked up or down
  float maxSlope = 45.0f;            // degrees, 0–90: steepest walkable ground
  float cellSize = 0.2f;             // m, 0.05–1: horizontal voxel size; finer is slower to build
  float cellHeight = 0.1f;           // m, 0.02–1: vertical voxel size; the mesh floats up to this high
  LayerMask layerMask{0xFFFFFFFFu};  // layers whose sources are built in

  // Rebuilds from the sources as they are now; false (logged) when no mesh came of it,
  // in which case the previous mesh is dropped too.
  bool Build();
  NavMeshBuildSettings Settings() const;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  static void Describe(TypeInfo<NavMeshSurface>& t) {
    t.Base<Component>();
    t.Field("agentRadius", &NavMeshSurface::agentRadius, engine::NotNegative());
    t.Field("agentHeight", &NavMeshSurface::agentHeight, engine::NotNegative());
    t.Field("maxClimb", &NavMeshSurface::maxClimb);
    t.Field("maxSlope", &NavMeshSurface::maxSlope);
    t.Field("cellSize", &NavMeshSurface::cellSize);
    t.Field("cellHeight", &NavMeshSurface::cellHeight);
    t.Field("layerMask", &NavMeshSurface::layerMask);
  }

 private:
  bool started_ = false;
};

}  // namespace engine
