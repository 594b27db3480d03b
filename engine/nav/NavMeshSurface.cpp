/*
 * Gathers the active sources on the chosen layers, has them built into a mesh and hands the result
 * to NavMeshWorld under this surface's id. That id is what later lets OnDisable release this mesh
 * and not another surface's.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshWorld.h"

GALE_REGISTER_TYPE(engine::NavMeshSurface);

namespace engine {

bool NavMeshSurface::Build() {
  const std::string& name = GetGameObject().Name();
  if (!IsActiveAndEnabled()) {
    Log::Warning("NavMeshSurface on '{}' did not build: it is disabled; enable it first", name);
    return false;
  }
  NavMeshGeometry geometry;
  for (const NavMeshSource* source : FindObjectsByType<NavMeshSource>()) {
    if (!source->IsActiveAndEnabled() || !layerMask.Contains(source->GetGameObject().Layer())) continue;
    // The result is not needed: a source that is left out has logged why, and the others still
    // count.
    source->AppendTo(geometry);
  }
  NavMeshPtr mesh = NavMeshBuilder::Build(geometry, Settings(), name);
  // Read before the move below, which leaves mesh null.
  const bool built = mesh != nullptr;
  Engine::Get().Service<NavMeshWorld>().SetMesh(std::move(mesh), Id());
  return built;
}

void NavMeshSurface::OnEnable() {
  // The first build waits for Start, when every object of the scene is awake.
  if (started_) Build();
}

void NavMeshSurface::Start() {
  started_ = true;
  Build();
}

void NavMeshSurface::OnDisable() {
  // FindService is used because Service would create the world just to release a mesh.
  if (NavMeshWorld* world = Engine::Get().FindService<NavMeshWorld>()) world->ReleaseMesh(Id());
}

}  // namespace engine
