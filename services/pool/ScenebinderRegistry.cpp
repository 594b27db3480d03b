/*
 * Maps scene handles to binders and drops an entry when the scene manager reports that scene
 * unloaded, from construction until the destructor removes the listener.
 */
#include "services/pool/ScenebinderRegistry.h"

#include "engine/scene/SceneManager.h"
#include "services/pool/Scenebinder.h"

namespace ToolsAndMechanics::ObjectPool {

ScenebinderRegistry::ScenebinderRegistry() {
  sceneManager_ = &engine::Engine::Get().Service<engine::SceneManager>();
  unloadedListener_ = sceneManager_->sceneUnloaded.Subscribe([](engine::Scene& scene) { Scenebinder::UnlinkScene(scene); });
}

// The scene manager was made before this service and goes after it.
ScenebinderRegistry::~ScenebinderRegistry() { sceneManager_->sceneUnloaded.Remove(unloadedListener_); }

// Null means either no entry or an entry whose binder was destroyed; Holds tells the two apart.
Scenebinder* ScenebinderRegistry::AliveFor(const engine::Scene& scene) const {
  const auto it = bindersByScene_.find(scene.Handle());
  return it == bindersByScene_.end() ? nullptr : it->second.Get();
}

void ScenebinderRegistry::Set(const engine::Scene& scene, Scenebinder& binder) {
  bindersByScene_[scene.Handle()] = engine::Ref<Scenebinder>(binder);
}

}  // namespace ToolsAndMechanics::ObjectPool
