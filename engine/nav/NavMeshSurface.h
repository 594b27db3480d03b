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

// The agent size and voxel fields (agentRadius, cellSize, ...) are those of the settings
// it builds with, authored on the surface under their own names.
class NavMeshSurface : public Component, public NavMeshBuildSettings {
 public:
  LayerMask layerMask{0xFFFFFFFFu};  // layers whose sources are built in

  // Rebuilds from the sources as they are now; false (logged) when no mesh came of it,
  // in which case the previous mesh is dropped too.
  bool Build();
  const NavMeshBuildSettings& Settings() const { return *this; }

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
