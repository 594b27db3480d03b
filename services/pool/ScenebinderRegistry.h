// Which Scenebinder serves which scene, for the running engine. Made on first use by
// Scenebinder; it listens for unloaded scenes and forgets their entries. An engine
// service, so that each engine (each test) starts with an empty registry.
#pragma once

#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneManager;
}

namespace ToolsAndMechanics::ObjectPool {

class Scenebinder;

class ScenebinderRegistry final : public engine::EngineService {
 public:
  ScenebinderRegistry();
  ~ScenebinderRegistry() override;
  ScenebinderRegistry(const ScenebinderRegistry&) = delete;
  ScenebinderRegistry& operator=(const ScenebinderRegistry&) = delete;

  // Whether the scene has an entry, alive or not.
  bool Holds(const engine::Scene& scene) const { return bindersByScene_.contains(scene.Handle()); }
  // The registered binder if it is still alive, else nullptr.
  Scenebinder* AliveFor(const engine::Scene& scene) const;
  void Set(const engine::Scene& scene, Scenebinder& binder);
  void Remove(const engine::Scene& scene) { bindersByScene_.erase(scene.Handle()); }
  std::size_t Count() const { return bindersByScene_.size(); }

 private:
  // Scene handles are never reused within one engine, so a reloaded scene is a new key.
  std::unordered_map<int, engine::Ref<Scenebinder>> bindersByScene_;
  engine::SceneManager* sceneManager_ = nullptr;
  engine::Delegate<engine::Scene&> unloadedListener_;
};

}  // namespace ToolsAndMechanics::ObjectPool
