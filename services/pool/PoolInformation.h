// Marks an instance made by an ObjectPoolController: which pool made it and the key of its
// queue, so any code can give the object back without knowing where it came from. Added
// by the pool to every clone it makes; called through ReturnToPool by the despawn helpers.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "services/pool/PoolableObjectData.h"

namespace ToolsAndMechanics::ObjectPool {

class ObjectPoolController;

class PoolInformation : public engine::Component {
 public:
  // Raised after every return of the instance to its pool, also when the pool refused it.
  engine::Event<> OnReturnToPool;

  // Origin
  engine::Ref<ObjectPoolController> ObjectPool() const { return objectPool_; }
  engine::Ref<PoolableObjectData> Data() const { return data_; }
  void SetObjectPool(engine::Ref<ObjectPoolController> pool) { objectPool_ = pool; }
  void SetData(engine::Ref<PoolableObjectData> data) { data_ = data; }

  // The scene the object serves while it is bound to one (Scenebinder records it); cleared
  // on every return. Null when unset or when that scene is gone.
  engine::Scene* SceneBind() const;
  void SetSceneBind(const engine::Scene* scene) { sceneBindHandle_ = scene != nullptr ? scene->Handle() : 0; }

  // True only while a return of the instance is under way.
  bool IsDespawning() const { return isDespawning_; }

  // Gives the instance back to its pool; destroys it when the pool itself is gone.
  void ReturnToPool();

  // Defined where ObjectPoolController is complete.
  static void Describe(engine::TypeInfo<PoolInformation>& t);

 private:
  friend class ObjectPoolController;

  engine::Ref<ObjectPoolController> objectPool_;
  engine::Ref<PoolableObjectData> data_;
  int sceneBindHandle_ = 0;  // engine scene handle; 0 is none
  bool isDespawning_ = false;
};

}  // namespace ToolsAndMechanics::ObjectPool
