/*
 * Sends pooled objects home when the scene they serve goes away. The static Bind calls settle on a
 * scene, find or make its binder through the registry and hand the object over. The binder keeps a
 * handle and a listener on the object's OnReturnToPool, so a normal return drops the binding, and
 * OnDestroy returns what is left. A binder has to pass through Init before the registry can find
 * it.
 */
#include "services/pool/Scenebinder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/pool/DoubleScenebinderException.h"
#include "services/pool/ScenebinderRegistry.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::ObjectPool::Scenebinder);

namespace ToolsAndMechanics::ObjectPool {
namespace {

ScenebinderRegistry& Registry() { return engine::Engine::Get().Service<ScenebinderRegistry>(); }

}  // namespace

// ---- Binding ----

void Scenebinder::Bind(engine::GameObject& bound, engine::Scene& scene) {
  if (Registry().AliveFor(scene) == nullptr) {
    engine::GameObject& holder = engine::GameObject::CreateIn(scene, "Scenebinder");
    // Init is called directly so that the lookup below finds the new binder. If Awake has already
    // run it, or runs later, isInit_ turns the second call into a no-op.
    holder.AddComponent<Scenebinder>().Init();
  }
  Registry().AliveFor(scene)->BindPoolInfo(bound);
}

void Scenebinder::Bind(engine::GameObject& bound, engine::Ref<engine::GameObject> byGO) {
  engine::GameObject* spawner = byGO.Get();
  engine::Scene* scene = spawner != nullptr ? spawner->GetScene() : engine::Engine::Get().ActiveScene();
  // The scene a pooled spawner serves, set by BindPoolInfo, wins over the one its object sits in.
  // With no served scene the choice above stands.
  if (spawner != nullptr)
    if (const auto* info = spawner->GetComponentInParent<PoolInformation>())
      if (engine::Scene* served = info->SceneBind()) scene = served;
  if (scene == nullptr) {
    engine::Log::Warning("Scenebinder: '{}' was not bound, there is no scene to bind it to", bound.Name());
    return;
  }
  Bind(bound, *scene);
}

void Scenebinder::BindPoolInfo(engine::GameObject& go) { BindPoolInfo(go.GetComponent<PoolInformation>()); }

void Scenebinder::BindPoolInfo(PoolInformation* poolInformation) {
  // Null comes from objects without a PoolInformation. A second bind here would add the listener
  // twice.
  if (poolInformation == nullptr || Holds(*poolInformation)) return;
  const engine::Ref<PoolInformation> info(poolInformation);
  const engine::Delegate<> listener = ReturnListener(*poolInformation);
  bound_.push_back(Binding{info, listener});
  poolInformation->OnReturnToPool.Add(listener);
  // Lets what this object spawns bind itself to the scene the object serves.
  poolInformation->SetSceneBind(GetGameObject().GetScene());
}

engine::Delegate<> Scenebinder::ReturnListener(const PoolInformation& info) {
  // The id, not a handle, so the capture fits in the listener itself.
  return returnListeners_.For(info.Id(), [this, id = info.Id()] {
    return engine::Delegate<>::Owned(this, [this, id] { UnbindPoolInfo(engine::Ref<PoolInformation>::FromId(id).Get()); });
  });
}

// The binding's listener leaves with it, as the one-shot listener would remove itself.
void Scenebinder::UnbindPoolInfo(PoolInformation* poolInformation) {
  if (poolInformation == nullptr) return;
  const engine::Ref<PoolInformation> info(poolInformation);
  const auto it = std::find_if(bound_.begin(), bound_.end(), [&](const Binding& b) { return b.info == info; });
  if (it == bound_.end()) return;
  // Copied first, because erase destroys the binding that holds it.
  const engine::Delegate<> listener = it->listener;
  bound_.erase(it);
  poolInformation->OnReturnToPool.Remove(listener);
}

bool Scenebinder::Holds(const PoolInformation& info) const {
  const engine::Ref<PoolInformation> ref(const_cast<PoolInformation*>(&info));
  return std::any_of(bound_.begin(), bound_.end(), [&](const Binding& b) { return b.info == ref; });
}

std::vector<engine::Ref<PoolInformation>> Scenebinder::Bound() const {
  std::vector<engine::Ref<PoolInformation>> out;
  out.reserve(bound_.size());
  for (const Binding& b : bound_) out.push_back(b.info);
  return out;
}

// ---- Registration ----

Scenebinder* Scenebinder::For(const engine::Scene& scene) { return Registry().AliveFor(scene); }

// Fetching the service is the whole effect: its constructor subscribes to unloaded scenes.
void Scenebinder::InitCallback() { Registry(); }

void Scenebinder::UnlinkScene(engine::Scene& scene) { Registry().Remove(scene); }

void Scenebinder::Init() {
  if (isInit_) return;
  const engine::Scene* scene = GetGameObject().GetScene();
  // isInit_ stays false here, so a later call can still register.
  if (scene == nullptr) return;
  ScenebinderRegistry& registry = Registry();
  if (registry.Holds(*scene) && registry.AliveFor(*scene) != nullptr) throw DoubleScenebinderException(scene->Name());
  registry.Set(*scene, *this);
  isInit_ = true;
}

// A duplicate placed in a scene is logged, not thrown further; the first binder keeps the registry
// entry.
void Scenebinder::Awake() {
  InitCallback();
  if (isInit_) return;
  try {
    Init();
  } catch (const DoubleScenebinderException& error) {
    engine::Log::Error("{}; keep one Scenebinder per scene and remove the others", error.what());
  }
}

// Normally runs while the binder's scene unloads: every object still bound goes home,
// the latest bound first.
void Scenebinder::OnDestroy() {
  // Each return fires the listener that erases from bound_, so looping over bound_ itself would
  // break its iterators.
  const std::vector<Binding> snapshot = bound_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    if (PoolInformation* info = it->info.Get()) info->ReturnToPool();
  bound_.clear();
}

}  // namespace ToolsAndMechanics::ObjectPool
