/*
 * Brings a subtree's active state up to date, then delivers Awake, OnEnable and OnDisable where it
 * changed. RefreshSubtree makes two passes over one list of ids: the first sets
 * activeInHierarchy_, the second compares it with hooksActive_ and hands components to
 * RefreshComponent, which works out the enabled state and makes the call. Ids are looked up again
 * in each pass because a hook may destroy objects still on the list.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/ComponentException.h"
#include "engine/core/Engine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/ScratchList.h"

namespace engine {
namespace {

void CollectPreOrder(GameObject& go, std::vector<ObjectId>& out) {
  // Parents go before children, as each child's new state is computed from its parent's already
  // updated one.
  out.push_back(go.Id());
  for (Transform* child : go.GetTransform().Children()) CollectPreOrder(child->GetGameObject(), out);
}

}  // namespace

bool Lifecycle::ParentActive(const GameObject& go) {
  if (Transform* p = go.GetTransform().Parent()) return p->GetGameObject().ActiveInHierarchy();
  return go.GetScene() != nullptr && go.GetScene()->IsLive();
}

void Lifecycle::RefreshSubtree(GameObject& root) {
  ScratchList<ObjectId> orderList;
  std::vector<ObjectId>& order = *orderList;
  CollectPreOrder(root, order);
  auto find = [](ObjectId id) { return static_cast<GameObject*>(ObjectRegistry::Global().Find(id)); };
  // First the whole subtree takes its new state, so hooks see their children as they are.
  for (ObjectId id : order)
    if (GameObject* go = find(id); go != nullptr && !go->destroying_)
      go->activeInHierarchy_ = go->activeSelf_ && ParentActive(*go);
  ScratchList<ObjectId> componentList;
  std::vector<ObjectId>& components = *componentList;
  for (ObjectId id : order) {
    GameObject* go = find(id);
    if (go == nullptr || go->destroying_) continue;
    const bool desired = go->activeInHierarchy_;
    if (desired == go->hooksActive_) continue;
    go->hooksActive_ = desired;
    // Hooks may add, remove or destroy components: walk a snapshot of ids.
    components.clear();
    for (const auto& c : go->components_) components.push_back(c->Id());
    for (ObjectId cid : components) {
      auto* c = static_cast<Component*>(ObjectRegistry::Global().Find(cid));
      if (c == nullptr || c->destroyed_) continue;
      if (desired) {
        // A hook run earlier in this loop may have led to a nested refresh that cleared
        // hooksActive_; the remaining components must then not awake.
        if (!go->hooksActive_) break;
        if (!c->awoken_) {
          // Marked before the call, so a nested refresh from inside Awake cannot run it twice.
          c->awoken_ = true;
          CallComponent(*c, "Awake", [c] { c->Awake(); });
        }
        RefreshComponent(*c);
      } else {
        RefreshComponent(*c);
        if (auto* runner = Engine::Get().FindService<RoutineRunner>()) runner->StopAll(*c);
      }
    }
  }
}

void Lifecycle::RefreshComponent(Component& c) {
  if (c.destroyed_) return;
  const GameObject& go = *c.gameObject_;
  const bool want = c.enabled_ && go.hooksActive_ && !go.destroying_;
  if (want == c.effectiveEnabled_) return;
  // Stored before the hook runs, so a refresh from within it sees the new state and does not
  // repeat the call.
  c.effectiveEnabled_ = want;
  if (want) {
    Engine::Get().RegisterEnabledForEngine(c);
    CallComponent(c, "OnEnable", [&c] { c.OnEnable(); });
  } else {
    Engine::Get().UnregisterEnabledForEngine(c);
    CallComponent(c, "OnDisable", [&c] { c.OnDisable(); });
  }
}

}  // namespace engine
