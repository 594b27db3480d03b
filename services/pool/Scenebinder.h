// Ties pooled objects to the scene they serve: when that scene unloads, every object still
// bound to it goes back to its pool. One per scene, made on demand by Bind (or placed by
// an author); the fish zone binds the fish it spawns through Bind(fish, itself).
#pragma once

#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "services/pool/PoolInformation.h"

namespace ToolsAndMechanics::ObjectPool {

class Scenebinder : public engine::Component {
 public:
  // Binding. Objects that no pool made are not bound, but the scene's binder is made all
  // the same. A binding lasts until the object's next return to its pool.
  static void Bind(engine::GameObject& bound, engine::Scene& scene);
  // To the scene of the spawner (the active scene when it is missing), or to the scene the
  // spawner itself serves when it is a bound pooled object.
  static void Bind(engine::GameObject& bound, engine::Ref<engine::GameObject> byGO);
  void BindPoolInfo(PoolInformation* poolInformation);
  void BindPoolInfo(engine::GameObject& go);
  void UnbindPoolInfo(PoolInformation* poolInformation);

  // Queries
  // Bound objects in order of binding (destroyed ones read as null).
  std::vector<engine::Ref<PoolInformation>> Bound() const;
  bool IsInit() const { return isInit_; }
  // The live binder registered for the scene, or nullptr.
  static Scenebinder* For(const engine::Scene& scene);

  // Registration. Init throws DoubleScenebinderException when another live binder serves the
  // scene already; a second call does nothing.
  void Init();
  static void InitCallback();
  // The scene-unloaded listener: forgets the scene's entry.
  static void UnlinkScene(engine::Scene& scene);

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<Scenebinder>& t) { t.Base<engine::Component>(); }

 private:
  struct Binding {
    engine::Ref<PoolInformation> info;
    engine::Delegate<> listener;  // one-shot: unbinds at the object's next return
  };

  bool Holds(const PoolInformation& info) const;
  // The one-shot listener for one pooled object, made the first time it is bound here.
  engine::Delegate<> ReturnListener(const PoolInformation& info);

  std::vector<Binding> bound_;
  engine::ListenerPerObject<> returnListeners_;
  bool isInit_ = false;
};

}  // namespace ToolsAndMechanics::ObjectPool
