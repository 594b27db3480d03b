/*
 * Hands an instance back through its pool and then tells the listeners. The bound scene is kept as
 * a handle and looked up among the live scenes on each query, so no pointer to an unloaded scene
 * is held.
 */
#include "services/pool/PoolInformation.h"

#include "engine/core/Engine.h"
#include "services/pool/ObjectPoolController.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::ObjectPool::PoolInformation);

namespace ToolsAndMechanics::ObjectPool {

void PoolInformation::Describe(engine::TypeInfo<PoolInformation>& t) {
  t.Base<engine::Component>();
  t.Field("ObjectPool", &PoolInformation::objectPool_);
  t.Field("Data", &PoolInformation::data_);
}

engine::Scene* PoolInformation::SceneBind() const {
  if (sceneBindHandle_ == 0) return nullptr;
  for (engine::Scene* scene : engine::Engine::Get().LiveScenes())
    if (scene->Handle() == sceneBindHandle_) return scene;
  return nullptr;
}

void PoolInformation::ReturnToPool() {
  ObjectPoolController* pool = objectPool_.Get();
  if (pool == nullptr) {
    // OnReturnToPool is not raised on this path.
    engine::Destroy(GetGameObject());
    return;
  }
  // Cleared first, so disable callbacks run by ReturnObject already see no bound scene.
  sceneBindHandle_ = 0;
  // Listeners may destroy this component; the event must outlive their calls.
  const engine::Ref<PoolInformation> self(this);
  pool->ReturnObject(GetGameObject());
  if (PoolInformation* alive = self.Get()) alive->OnReturnToPool.Raise();
}

}  // namespace ToolsAndMechanics::ObjectPool
