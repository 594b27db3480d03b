/*
 * The presence of a PoolInformation decides the outcome: an object that has one goes through
 * ReturnToPool, and isDefaultDisable is then ignored.
 */
#include "services/pool/ExtensionSceneObject.h"

#include "engine/core/Engine.h"
#include "services/pool/PoolInformation.h"

namespace ToolsAndMechanics::ObjectPool {

void ExtensionSceneObject::Despawn(engine::GameObject& target, bool isDefaultDisable) {
  if (auto* info = target.GetComponent<PoolInformation>()) {
    info->ReturnToPool();
    return;
  }
  if (isDefaultDisable) {
    target.SetActive(false);
    return;
  }
  engine::Destroy(target);
}

}  // namespace ToolsAndMechanics::ObjectPool
