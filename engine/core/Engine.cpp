/*
 * Owns the scenes and objects and drives each frame through a fixed run of phases. Step gives
 * control to the services in serviceOrder_ and to components through lists kept per type. A
 * component waits in pendingStarts_ until it is marked started, then joins the update lists of its
 * type; it leaves by having its slot nulled, and EndOfFrame closes the holes. Destroy queues an id
 * for EndOfFrame, while the immediate forms run the hooks first and free afterwards.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/ComponentException.h"
#include "engine/core/FrameProfiler.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Time.h"
#include "engine/platform/EngineServices.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

// Lists parents before their children, which is the order in which DestroyGameObjectNow runs the
// hooks.
void CollectPreOrder(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* child : go.GetTransform().Children()) CollectPreOrder(child->GetGameObject(), out);
}

// False means that visit asked to stop, and it ends the walk at every level. An inactive object
// skips its subtree but returns true, so its siblings are still visited.
bool VisitSubtree(GameObject& go, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
  if (!includeInactive && !go.ActiveInHierarchy()) return true;
  if (!visit(go)) return false;
  for (Transform* child : go.GetTransform().Children())
    if (!VisitSubtree(child->GetGameObject(), includeInactive, visit)) return false;
  return true;
}

}  // namespace

Engine::Engine() {
  if (g_current != nullptr) throw EngineLifetimeException("Only one Engine may exist at a time");
  // Set before the services are created, so that their construction can already use Engine::Get().
  g_current = this;
  Time::ResetForEngine();
  CreateEngineServices(*this);
}

Engine::~Engine() {
  tearingDown_ = true;
  // A component that throws on its way out must not end the program from a destructor;
  // each callback runs at most once, so the teardown still comes to an end.
  const auto logged = [](auto&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      Log::Error("{}", e.what());
    }
  };
  while (!scenes_.empty()) logged([&] { DestroyScene(*scenes_.back()); });
  while (!objects_.empty()) logged([&] { DestroyGameObjectNow(*objects_.back()); });
  // OnTeardown reaches the whole list before any entry is removed; the list is then emptied from
  // the back, last service first.
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) logged([&] { serviceOrder_[i]->OnTeardown(); });
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  services_.clear();
  // Cleared last, because the hooks and services running above may still call Engine::Get().
  g_current = nullptr;
}

Engine& Engine::Get() {
  if (g_current == nullptr) throw EngineLifetimeException("No Engine is running");
  return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

// ---- Frame loop ----

void Engine::Step(float realDeltaSeconds) {
  if (FrameProfiler* profiler = FrameProfiler::Active()) profiler->BeginFrameForEngine();
  Time::BeginFrameForEngine(realDeltaSeconds);
  EnterFramePhase(FramePhase::Input);
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnInput();
  EnterFramePhase(FramePhase::PhysicsSync);
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnPhysics();
  EnterFramePhase(FramePhase::Start);
  // Starts come before updates, so a component started here also gets its first Update in this
  // same frame, if it is still enabled.
  RunStarts();
  EnterFramePhase(FramePhase::Update);
  RunUpdates();
  EnterFramePhase(FramePhase::RoutinesAndDelayedCalls);
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnRoutines();
  // A second loop rather than one shared with OnRoutines: the routines of every service have run
  // before the first delayed call.
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnDelayedCalls();
  EnterFramePhase(FramePhase::Tweens);
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnTweens();
  EnterFramePhase(FramePhase::LateUpdate);
  RunLateUpdates();
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnAfterLateUpdate();
  EnterFramePhase(FramePhase::Render);
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnRender();
  EnterFramePhase(FramePhase::EndOfFrame);
  // Comes after rendering, so an object passed to Destroy during the frame is still there when the
  // frame is drawn.
  EndOfFrame();
  if (FrameProfiler* profiler = FrameProfiler::Active()) profiler->EndFrameForEngine();
}

// Runs components grouped by type, in the order in which the types first got their lists, not in
// scene order.
void Engine::RunUpdates() {
  FrameProfiler* const profiler = FrameProfiler::Active();
  // Indexing: an Update may add a type, and the lists themselves stay where they are.
  for (std::size_t i = 0; i < typeLists_.size(); ++i) {
    TypeLists& lists = *typeLists_[i];
    // Also guards the call below: updateAll is null for a type that overrides LateUpdate alone,
    // and the update list of such a type stays empty.
    if (lists.update.empty()) continue;
    if (profiler == nullptr) {
      lists.hooks->updateAll(lists.update);
      continue;
    }
    const FrameProfiler::Clock::time_point start = FrameProfiler::Clock::now();
    lists.hooks->updateAll(lists.update);
    profiler->AddUpdateTimeForEngine(*lists.hooks->type, FrameProfiler::Clock::now() - start);
  }
}

void Engine::RunLateUpdates() {
  for (std::size_t i = 0; i < typeLists_.size(); ++i) {
    TypeLists& lists = *typeLists_[i];
    if (!lists.lateUpdate.empty()) lists.hooks->lateUpdateAll(lists.lateUpdate);
  }
}

void Engine::RunStarts() {
  if (pendingStarts_.empty()) return;
  // After the swap, a component enabled by a Start goes into the emptied pendingStarts_ and waits
  // for the next frame, so this loop cannot be extended without end.
  startsRunning_.swap(pendingStarts_);
  for (std::size_t i = 0; i < startsRunning_.size(); ++i) {
    Component* c = startsRunning_[i];
    if (c == nullptr) continue;
    // RegisterEnabledForEngine takes a slot of 0 or more as already queued. Without the reset, a
    // component skipped below because it is disabled could never be queued again.
    c->startSlot_ = -1;
    startsRunning_[i] = nullptr;
    if (!c->effectiveEnabled_ || c->started_) continue;
    // Marked before the call, so a component that disables and enables itself inside Start is not
    // queued for a second one.
    c->started_ = true;
    if (c->hooks_->overridden & Component::kStart) CallComponent(*c, "Start", [c] { c->Start(); });
    // Start may have disabled the component, so the state is read again before it joins the update
    // lists.
    if (c->effectiveEnabled_) RegisterEnabledForEngine(*c);
  }
  startsRunning_.clear();
}

void Engine::EndOfFrame() {
  // The size is read on every turn, so a Destroy called from an OnDestroy hook is still handled in
  // this pass. The lookup by id gives null for objects that went earlier, such as children of a
  // destroyed parent.
  for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
    Object* o = ObjectRegistry::Global().Find(pendingDestroys_[i]);
    if (o != nullptr) DestroyImmediate(*o);
  }
  pendingDestroys_.clear();
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnEndOfFrame();
  // Compacting moves entries and renumbers slots, which would make a running updateAll skip
  // components. It therefore waits until the update phases are over.
  if (listsHaveHoles_) {
    for (const auto& lists : typeLists_) {
      if (!lists->holes) continue;
      Compact(lists->update, &Component::updateSlot_);
      Compact(lists->lateUpdate, &Component::lateUpdateSlot_);
      lists->holes = false;
    }
    listsHaveHoles_ = false;
  }
}

// Closes the holes in place and keeps the order: [A, null, B] becomes [A, B], and B's slot goes
// from 2 to 1. The write position never passes the read position, so no unread entry is
// overwritten.
void Engine::Compact(std::vector<Component*>& list, std::int32_t Component::*slot) {
  std::size_t out = 0;
  for (Component* c : list) {
    if (c == nullptr) continue;
    c->*slot = static_cast<std::int32_t>(out);
    list[out++] = c;
  }
  list.resize(out);
}

// Called twice for a started component: RunStarts calls it again after Start to move the component
// from the start queue to the update lists. The slot checks make repeated calls harmless, since a
// slot of 0 or more means already listed.
void Engine::RegisterEnabledForEngine(Component& c) {
  if (!c.started_) {
    if (c.startSlot_ < 0) {
      c.startSlot_ = static_cast<std::int32_t>(pendingStarts_.size());
      pendingStarts_.push_back(&c);
    }
    return;
  }
  const std::uint8_t overridden = c.hooks_->overridden;
  if ((overridden & Component::kUpdate) && c.updateSlot_ < 0) {
    std::vector<Component*>& list = ListsOf(c).update;
    c.updateSlot_ = static_cast<std::int32_t>(list.size());
    list.push_back(&c);
  }
  if ((overridden & Component::kLateUpdate) && c.lateUpdateSlot_ < 0) {
    std::vector<Component*>& list = ListsOf(c).lateUpdate;
    c.lateUpdateSlot_ = static_cast<std::int32_t>(list.size());
    list.push_back(&c);
  }
}

Engine::TypeLists& Engine::ListsOf(Component& c) {
  if (c.typeList_ < 0) {
    // The hooks pointer serves as the key because HooksOf has one static table per type. The
    // current size becomes the index if the type is new; otherwise the index found is used, and
    // the component remembers it either way.
    const auto [it, added] = typeListIndex_.try_emplace(c.hooks_, static_cast<std::int32_t>(typeLists_.size()));
    if (added) {
      typeLists_.push_back(std::make_unique<TypeLists>());
      typeLists_.back()->hooks = c.hooks_;
    }
    c.typeList_ = it->second;
  }
  return *typeLists_[static_cast<std::size_t>(c.typeList_)];
}

void Engine::UnregisterEnabledForEngine(Component& c) {
  if (c.updateSlot_ >= 0 || c.lateUpdateSlot_ >= 0) {
    TypeLists& lists = ListsOf(c);
    // Nulled, not erased: updateAll may be walking this list and skips null entries, and the slots
    // of the other components stay valid.
    if (c.updateSlot_ >= 0) lists.update[static_cast<std::size_t>(c.updateSlot_)] = nullptr;
    if (c.lateUpdateSlot_ >= 0) lists.lateUpdate[static_cast<std::size_t>(c.lateUpdateSlot_)] = nullptr;
    c.updateSlot_ = -1;
    c.lateUpdateSlot_ = -1;
    lists.holes = true;
    listsHaveHoles_ = true;
  }
  // Both start lists may have an entry at this index. If startSlot_ is 0 and pendingStarts_[0] is
  // another component, the pointer comparison sends the search to startsRunning_.
  if (c.startSlot_ >= 0) {
    // The slot is in whichever start list holds the component.
    auto& list = static_cast<std::size_t>(c.startSlot_) < pendingStarts_.size() &&
                         pendingStarts_[static_cast<std::size_t>(c.startSlot_)] == &c
                     ? pendingStarts_
                     : startsRunning_;
    if (static_cast<std::size_t>(c.startSlot_) < list.size() && list[static_cast<std::size_t>(c.startSlot_)] == &c)
      list[static_cast<std::size_t>(c.startSlot_)] = nullptr;
    c.startSlot_ = -1;
  }
}

// ---- Scenes ----

Scene& Engine::CreateScene(std::string path, Scene::Kind kind) {
  auto s = std::make_unique<Scene>();
  s->path_ = std::move(path);
  // The name is what lies between the last slash and the first dot after it:
  // "scenes/Level1.scene.json" gives "Level1".
  std::string name = s->path_;
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (auto dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot);
  s->name_ = name.empty() ? "Untitled" : name;
  s->handle_ = nextSceneHandle_++;
  s->kind_ = kind;
  Scene& ref = *s;
  scenes_.push_back(std::move(s));
  return ref;
}

void Engine::GoLive(Scene& scene) {
  if (scene.kind_ == Scene::Kind::Staging) scene.kind_ = Scene::Kind::Regular;
  if (scene.live_ || scene.kind_ == Scene::Kind::Templates) return;
  scene.live_ = true;
  const std::vector<GameObject*> roots = scene.roots_;
  // Ids are collected because the hooks of one root may destroy another; the lookup then gives
  // null and that root is skipped. Roots that a hook adds are refreshed by NewGameObjectForEngine,
  // since live_ is already set.
  std::vector<ObjectId> ids;
  for (GameObject* go : roots) ids.push_back(go->Id());
  for (ObjectId id : ids)
    if (auto* go = static_cast<GameObject*>(ObjectRegistry::Global().Find(id))) Lifecycle::RefreshSubtree(*go);
}

void Engine::DestroyScene(Scene& scene) {
  while (!scene.roots_.empty()) DestroyGameObjectNow(*scene.roots_.back());
  // The shortcuts to this scene are cleared before it is erased, or they would dangle.
  if (activeScene_ == &scene) activeScene_ = nullptr;
  if (keptScene_ == &scene) keptScene_ = nullptr;
  if (templatesScene_ == &scene) templatesScene_ = nullptr;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == &scene; });
  if (it != scenes_.end()) scenes_.erase(it);
  // The oldest live regular scene takes over as the active one; with none left, activeScene_ stays
  // null.
  if (activeScene_ == nullptr) {
    for (auto& s : scenes_)
      if (s->kind_ == Scene::Kind::Regular && s->live_) {
        activeScene_ = s.get();
        break;
      }
  }
}

Scene* Engine::FindScene(int handle) const {
  if (handle == 0) return nullptr;
  for (const auto& s : scenes_)
    if (s->handle_ == handle) return s.get();
  return nullptr;
}

Scene& Engine::DontDestroyOnLoadScene() {
  if (keptScene_ == nullptr) {
    keptScene_ = &CreateScene("DontDestroyOnLoad", Scene::Kind::DontDestroyOnLoad);
    // Set directly instead of through GoLive, as a new scene has no roots to wake yet.
    keptScene_->live_ = true;
  }
  return *keptScene_;
}

Scene& Engine::TemplatesScene() {
  // live_ stays false, and GoLive turns this kind away, so templates are not woken.
  if (templatesScene_ == nullptr) templatesScene_ = &CreateScene("Templates", Scene::Kind::Templates);
  return *templatesScene_;
}

std::vector<Scene*> Engine::LiveScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    if (s->live_ && s->kind_ == Scene::Kind::Regular) out.push_back(s.get());
  if (keptScene_ != nullptr && !keptScene_->roots_.empty()) out.push_back(keptScene_);
  return out;
}

void Engine::MoveToScene(GameObject& root, Scene& scene) {
  if (root.GetTransform().Parent() != nullptr) {
    Log::Warning("Only root objects can move to another scene; '{}' has a parent", root.Name());
    return;
  }
  if (root.GetScene() == &scene) return;
  root.GetTransform().DetachFromParent();
  root.SetSceneRecursive(&scene);
  scene.roots_.push_back(&root);
  // Comes last, so that hooks run by the move already find the object in its new scene.
  Lifecycle::RefreshSubtree(root);
}

void DontDestroyOnLoad(GameObject& root) {
  Engine& e = Engine::Get();
  // Moves the topmost parent, so calling this on a child keeps its whole tree and avoids the
  // refusal in MoveToScene.
  e.MoveToScene(root.GetTransform().Root()->GetGameObject(), e.DontDestroyOnLoadScene());
}

// ---- Objects ----

GameObject& Engine::NewGameObjectForEngine(std::string name, Scene& scene) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  GameObject& ref = *go;
  // Must match the object's place in objects_, because FreeGameObject removes by this index
  // without searching.
  ref.ownerIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  ref.scene_ = &scene;
  scene.roots_.push_back(&ref);
  if (scene.live_) Lifecycle::RefreshSubtree(ref);
  return ref;
}

void Engine::Destroy(Object& object) {
  // A second Destroy in the same frame does nothing, so an object is queued once.
  if (object.destroyScheduled_) return;
  if (dynamic_cast<GameObject*>(&object) == nullptr && dynamic_cast<Component*>(&object) == nullptr) {
    Log::Warning("Destroy: '{}' is not a scene object or component and was left alone", object.Name());
    return;
  }
  object.destroyScheduled_ = true;
  pendingDestroys_.push_back(object.Id());
}

void Engine::DestroyImmediate(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    DestroyGameObjectNow(*go);
  } else if (auto* t = dynamic_cast<Transform*>(&object)) {
    // Destroying a Transform takes its whole object with it, children included.
    DestroyGameObjectNow(t->GetGameObject());
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    DestroyComponentNow(*c);
  } else {
    Log::Warning("DestroyImmediate: '{}' is not a scene object or component and was left alone", object.Name());
  }
}

void Engine::DestroyGameObjectNow(GameObject& root) {
  // A hook that destroys the same object again returns here instead of starting a second teardown.
  if (root.destroying_) return;
  ScratchList<GameObject*> orderList;
  std::vector<GameObject*>& order = *orderList;
  CollectPreOrder(root, order);
  ScratchList<ObjectId> idList;
  std::vector<ObjectId>& ids = *idList;
  for (GameObject* go : order) {
    go->destroying_ = true;
    ids.push_back(go->Id());
  }
  // A hook that throws does not stop the destruction half way (the object would stay,
  // marked as going, for ever); the first exception is passed on once it is done.
  std::exception_ptr failure;
  // Looks every object up by id on each pass, because hooks of the previous pass may have freed
  // some.
  auto each = [&](auto&& fn) {
    for (ObjectId id : ids)
      if (auto* go = static_cast<GameObject*>(ObjectRegistry::Global().Find(id)))
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
          try {
            fn(*go->components_[i]);
          } catch (...) {
            if (!failure) failure = std::current_exception();
          }
        }
  };
  // A separate pass, so the whole subtree has been refreshed before the first OnDestroy runs.
  each([](Component& c) { Lifecycle::RefreshComponent(c); });
  each([&](Component& c) {
    ComponentGoing(c);
    if (c.awoken_ && !c.destroyed_) {
      // Set before the call, so a hook that destroys this component again does not get a second
      // OnDestroy.
      c.destroyed_ = true;
      CallComponent(c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    c.destroyed_ = true;
  });
  // Hooks may have reparented or destroyed parts of the subtree; free what is left of it.
  if (ObjectRegistry::Global().Find(root.Id()) != nullptr) {
    root.GetTransform().DetachFromParent();
    FreeGameObject(root);
  }
  if (failure) std::rethrow_exception(failure);
}

void Engine::FreeGameObject(GameObject& go) {
  while (!go.transform_->children_.empty()) {
    Transform* child = go.transform_->children_.back();
    go.transform_->children_.pop_back();
    child->parent_ = nullptr;
    FreeGameObject(child->GetGameObject());
  }
  // Read after the children are gone, since freeing them can move this object. If it is last at 3
  // and a child sits at 1, freeing the child moves it to 1.
  const std::size_t index = go.ownerIndex_;
  if (index != objects_.size() - 1) {
    // Removes without shifting the rest: freeing B from [A, B, C, D] gives [A, D, C], and D's
    // index becomes 1.
    std::swap(objects_[index], objects_.back());
    objects_[index]->ownerIndex_ = index;
  }
  objects_.pop_back();
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  GameObject& go = *c.gameObject_;
  // Cleared first, so the refresh sees a disabled component and OnDisable comes before OnDestroy.
  c.enabled_ = false;
  Lifecycle::RefreshComponent(c);
  ComponentGoing(c);
  if (c.awoken_) {
    c.destroyed_ = true;
    CallComponent(c, "OnDestroy", [&c] { c.OnDestroy(); });
  }
  c.destroyed_ = true;
  // The engine's lists hold plain pointers, so the slots must be nulled before the component is
  // erased below.
  UnregisterEnabledForEngine(c);
  auto& list = go.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

// Both ways of destroying call this before OnDestroy, so services hear of the component while it
// is still whole.
void Engine::ComponentGoing(Component& c) {
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnComponentDestroyed(c);
}

// A visit that returns false ends the search in the remaining scenes too. Objects kept across
// loads come last, as LiveScenes puts their scene at the end.
void Engine::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
  for (Scene* s : LiveScenes())
    if (!ForEachObjectIn(*s, includeInactive, visit)) return;
}

bool Engine::ForEachObjectIn(const Scene& scene, bool includeInactive,
                             const std::function<bool(GameObject&)>& visit) {
  // Objects of a scene that is not live are all asleep: "inactive" means inactive flags.
  for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
    GameObject& root = *scene.roots_[i];
    if (!scene.live_) {
      std::function<bool(GameObject&)> walk = [&](GameObject& go) {
        if (!includeInactive && !go.ActiveSelf()) return true;
        if (!visit(go)) return false;
        for (Transform* child : go.GetTransform().Children())
          if (!walk(child->GetGameObject())) return false;
        return true;
      };
      if (!walk(root)) return false;
    } else if (!VisitSubtree(root, includeInactive, visit)) {
      return false;
    }
  }
  return true;
}

}  // namespace engine
