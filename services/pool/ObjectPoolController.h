// The object pool: for every PoolableObjectData a first-in-first-out queue of idle,
// inactive clones of its template. One per scene (or kept across loads), authored with
// the templates to pre-fill; fish zones, trash, villagers and the HUD call Spawn, and
// PoolInformation::ReturnToPool gives instances back.
#pragma once

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "services/pool/PoolInformation.h"
#include "services/pool/PoolableObjectData.h"

namespace engine {
class Container;
}

namespace ToolsAndMechanics::ObjectPool {

class ObjectPoolController : public engine::Component {
 public:
  using DataRef = engine::Ref<PoolableObjectData>;

  // Raised once, when initialisation ends.
  engine::Event<> OnPoolInit;
  // Templates whose queues are created and filled at initialisation.
  std::vector<DataRef> dataList;

  // Spawning. An idle instance is handed out as it was left at its return, at the given
  // world pose, activated when asked; a new clone is made when the queue is empty (it
  // keeps the template's own active state). Throws ArgumentNullException("data") for a
  // missing key; nullptr only when the asset has no template (logged).
  engine::GameObject* Spawn(DataRef data, const glm::vec3& position, const glm::quat& rotation, bool isSpawnActive);
  engine::GameObject* Spawn(DataRef data, const glm::vec3& position);
  engine::GameObject* Spawn(DataRef data, bool isSpawnActive);

  // Puts an instance back; false, with an error logged and the object untouched, when no
  // pool made it or it is already being returned. Called by PoolInformation::ReturnToPool.
  bool ReturnObject(engine::GameObject& go);

  // Initialisation and growth; run from inside the pool (public for its helpers).
  void InitPool();
  // Creates the queue of `data` and fills it with InitCount() idle clones. Throws
  // DuplicatePoolKeyException when the queue exists already.
  void InitForData(DataRef data);
  void AddPoolInformation(engine::GameObject& go, DataRef data);

  // Queries
  bool IsInited() const { return isInited_; }
  // Entries waiting in the queue of `data` (destroyed or reused ones included until a
  // Spawn drops them); 0 when it has no queue.
  std::size_t QueuedCount(const DataRef& data) const;
  bool HasQueue(const DataRef& data) const { return queue_.contains(data); }
  // "[PooledObj]", under which every instance lives.
  engine::Transform* ObjRoot() const { return objRoot_.Get(); }

  void Awake() override { InitPool(); }

  static void Describe(engine::TypeInfo<ObjectPoolController>& t) {
    t.Base<engine::Component>();
    t.Field("dataList", &ObjectPoolController::dataList);
  }

 private:
  using Queue = std::deque<engine::Ref<engine::GameObject>>;

  void EnsureRoots();
  void PrefillFromList(const DataRef& entry);
  engine::GameObject* TakeIdle(Queue& queue);
  engine::GameObject* CreateInstance(const PoolableObjectData& data, engine::Transform* parent);
  bool OutlivesSceneLoads() const;
  const engine::Container& InjectionContainer() const;

  engine::Container* diContainer_ = nullptr;
  std::unordered_map<DataRef, Queue> queue_;
  engine::Ref<engine::Transform> objRoot_;
  engine::Ref<engine::Transform> disabledRoot_;
  bool isInited_ = false;
  bool isInitializing_ = false;
};

}  // namespace ToolsAndMechanics::ObjectPool
