/*
 * Registers the pool's configuration asset type and builds such assets in code.
 */
#include "services/pool/PoolableObjectData.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::ObjectPool::PoolableObjectData);

namespace ToolsAndMechanics::ObjectPool {

// Every call makes a new key: two assets sharing a template get separate queues.
std::unique_ptr<PoolableObjectData> PoolableObjectData::Create(engine::Ref<engine::GameObject> templateObject,
                                                               int startCount) {
  auto data = std::make_unique<PoolableObjectData>();
  data->templateObject = templateObject;
  data->initCount = startCount;
  return data;
}

}  // namespace ToolsAndMechanics::ObjectPool
