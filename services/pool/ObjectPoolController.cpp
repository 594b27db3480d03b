#include "services/pool/ObjectPoolController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContexts.h"
#include "engine/scene/Instantiate.h"
#include "services/pool/DuplicatePoolKeyException.h"
#include "util/Exceptions.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::ObjectPool::ObjectPoolController);

namespace ToolsAndMechanics::ObjectPool {

using engine::GameObject;
using engine::IsNull;

// ---- Initialisation ----

void ObjectPoolController::InitPool() {
  if (isInited_ || isInitializing_) return;
  isInitializing_ = true;
  diContainer_ = &engine::Engine::Get().Service<engine::SceneContexts>().Project();
  EnsureRoots();
  for (const DataRef& entry : dataList) PrefillFromList(entry);
  isInitializing_ = false;
  isInited_ = true;
  OnPoolInit.Raise();
}

void ObjectPoolController::PrefillFromList(const DataRef& entry) {
  if (IsNull(entry)) {
    engine::Log::Error("ObjectPoolController '{}': an entry of dataList is empty; remove it or set a PoolableObjectData",
                       GetGameObject().Name());
    return;
  }
  if (queue_.contains(entry)) {
    engine::Log::Error("ObjectPoolController '{}': '{}' is listed twice in dataList; remove the second entry",
                       GetGameObject().Name(), entry->Name());
    return;
  }
  InitForData(entry);
}

bool ObjectPoolController::OutlivesSceneLoads() const {
  const engine::Scene* own = GetGameObject().GetScene();
  return own != nullptr && own->GetKind() == engine::Scene::Kind::DontDestroyOnLoad;
}

// The roots are made at initialisation; they are made again if their scene went away
// while the controller lives on, so instances always have a home.
void ObjectPoolController::EnsureRoots() {
  if (IsNull(objRoot_)) {
    GameObject& root = GameObject::Create("[PooledObj]");
    if (OutlivesSceneLoads()) engine::DontDestroyOnLoad(root);
    objRoot_ = &root.GetTransform();
  }
  if (IsNull(disabledRoot_)) {
    GameObject& spawnRoot = GameObject::Create("[DisabledPooledObjSpawn]");
    spawnRoot.SetActive(false);
    spawnRoot.GetTransform().SetParent(&GetTransform(), false);
    disabledRoot_ = &spawnRoot.GetTransform();
  }
}

void ObjectPoolController::InitForData(DataRef data) {
  InitPool();
  if (IsNull(data)) throw ArgumentNullException("data");
  if (queue_.contains(data)) throw DuplicatePoolKeyException(data->Name());
  EnsureRoots();
  queue_[data];
  const int count = data->InitCount();
  for (int i = 0; i < count; ++i) {
    // Made under the inactive root, the clone's creation callbacks wait for its first use.
    GameObject* clone = CreateInstance(*data, disabledRoot_.Get());
    if (clone == nullptr) return;
    clone->SetActive(false);
    clone->GetTransform().SetParent(objRoot_.Get());
    AddPoolInformation(*clone, data);
    queue_[data].push_back(clone);
  }
}

void ObjectPoolController::AddPoolInformation(GameObject& go, DataRef data) {
  auto& info = go.AddComponent<PoolInformation>();
  info.SetObjectPool(this);
  info.SetData(data);
}

GameObject* ObjectPoolController::CreateInstance(const PoolableObjectData& data, engine::Transform* parent) {
  GameObject* original = data.Template().Get();
  if (original == nullptr) {
    engine::Log::Error("PoolableObjectData '{}' has no template; set its template to the object to pool",
                       data.Name());
    return nullptr;
  }
  if (diContainer_ == nullptr) return &engine::Instantiate(*original, parent);
  return &engine::InstantiateWithInjection(*original, parent, InjectionContainer());
}

// Clones are injected as the objects of the pool's own scene are: the project-wide
// container holds none of the level's services and configurations, which pooled objects
// (fish) need as much as the scene's own objects do. A pool kept across loads serves every
// scene, so it injects from the project-wide container alone. Looked up at each clone: the
// scene's container lives only as long as the scene.
const engine::Container& ObjectPoolController::InjectionContainer() const {
  const engine::Scene* scene = GetGameObject().GetScene();
  if (scene == nullptr || !scene->IsLive() || OutlivesSceneLoads()) return *diContainer_;
  return engine::Engine::Get().Service<engine::SceneContexts>().For(*scene);
}

// ---- Spawning ----

GameObject* ObjectPoolController::Spawn(DataRef data, const glm::vec3& position, const glm::quat& rotation,
                                        bool isSpawnActive) {
  InitPool();
  if (IsNull(data)) throw ArgumentNullException("data");
  if (!queue_.contains(data)) InitForData(data);
  EnsureRoots();
  GameObject* instance = TakeIdle(queue_[data]);
  if (instance == nullptr) {
    instance = CreateInstance(*data, objRoot_.Get());
    if (instance == nullptr) return nullptr;
    AddPoolInformation(*instance, data);
  }
  instance->GetTransform().SetPositionAndRotation(position, rotation);
  if (isSpawnActive) instance->SetActive(true);
  return instance;
}

GameObject* ObjectPoolController::Spawn(DataRef data, const glm::vec3& position) {
  return Spawn(data, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), true);
}

GameObject* ObjectPoolController::Spawn(DataRef data, bool isSpawnActive) {
  return Spawn(data, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), isSpawnActive);
}

// Entries of objects destroyed with their scene, or handed out again after a double
// return, are dropped on the way.
GameObject* ObjectPoolController::TakeIdle(Queue& queue) {
  while (!queue.empty()) {
    GameObject* front = queue.front().Get();
    queue.pop_front();
    if (front != nullptr && !front->ActiveInHierarchy()) return front;
  }
  return nullptr;
}

// ---- Returning ----

bool ObjectPoolController::ReturnObject(GameObject& go) {
  InitPool();
  auto* info = go.GetComponent<PoolInformation>();
  if (info == nullptr || info->isDespawning_) {
    engine::Log::Error("Для объекта {} не найден пул", go.Name());
    return false;
  }
  const engine::Ref<GameObject> object(go);
  const engine::Ref<PoolInformation> infoRef(info);
  const DataRef data = info->Data();
  info->isDespawning_ = true;
  // Disable callbacks run now; a nested return of this object from them is refused above.
  go.SetActive(false);
  if (IsNull(object)) return true;
  EnsureRoots();
  go.GetTransform().SetParent(objRoot_.Get());
  queue_[data].push_back(object);
  if (PoolInformation* alive = infoRef.Get()) alive->isDespawning_ = false;
  return true;
}

std::size_t ObjectPoolController::QueuedCount(const DataRef& data) const {
  const auto it = queue_.find(data);
  return it == queue_.end() ? 0 : it->second.size();
}

}  // namespace ToolsAndMechanics::ObjectPool
