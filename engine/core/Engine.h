// The running engine: owns scenes and scene objects, drives the frame loop and the
// component lifecycle, and hosts engine services (physics, tweens, scene manager...).
// One exists at a time; the app creates it, tests create one per test.
//
// Frame order: time → input → physics → pending Starts → Update → routines and delayed
// calls → tweens → LateUpdate → after-LateUpdate services → render → end of frame
// (destroys, scene loads).
//
// What goes wrong is answered one way by the whole code, engine and game; a function takes
// each fault it meets to exactly one of these, never logs and carries on where it should
// throw, nor throws for what the data got wrong:
// - A programmer's misuse (a call the code must never make: a sequence built of a running
//   tween, one type bound twice, a key no list has) throws a typed exception with a fixed
//   text, its type named ...Exception. Nothing catches it to carry on.
// - Authored data (scenes, prefabs, configuration assets) is checked when it loads. What no
//   run could use is refused whole, naming the file and the JSON path (LoadContext::Fail),
//   and nothing of it stays loaded. What only keeps one object from doing its part is
//   warned once, naming the object and how to mend it (LoadContext::Warn while loading, a
//   warning from Awake for what needs the whole scene), and that object then stays inert:
//   it does nothing with the bad value, and never throws for it later.
// - A dead handle at run time has one defined outcome for each kind of handle, written
//   where the handle is declared: a Ref<T> reads as null and throws DeadHandleException
//   only when dereferenced unchecked; a call on a tween or sequence handle whose tween is
//   gone does nothing, and its queries answer as for an inactive tween.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// A second engine made while one runs, or the running one asked for while none does.
class EngineLifetimeException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// An engine-wide system that joins the frame at fixed phases. The engine's own are created
// with the engine, in the order engine/platform/EngineServices lists them; any other is
// created on first use by Engine::Service<T>(). All are destroyed with the engine, after
// every scene object, in the reverse of their order.
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void OnInput() {}
  virtual void OnPhysics() {}
  // After every component's Update: routines, then delayed calls.
  virtual void OnRoutines() {}
  virtual void OnDelayedCalls() {}
  virtual void OnTweens() {}
  // After every component's LateUpdate: sees the frame's final poses, cameras included,
  // whatever order the components ran in.
  virtual void OnAfterLateUpdate() {}
  virtual void OnRender() {}
  virtual void OnEndOfFrame() {}
  // A component is being destroyed (before its OnDestroy): drop what is kept for it.
  virtual void OnComponentDestroyed(const Component&) {}
  // At engine teardown, after every scene object is gone and before any service is.
  virtual void OnTeardown() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  // Frame loop
  void Step(float realDeltaSeconds);

  // Services
  // The service of type T; one of the game's is made on first use and joins each phase
  // after every service made before it.
  template <class T>
  T& Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto s = std::make_unique<T>();
    T& ref = *s;
    services_.emplace(std::type_index(typeid(T)), s.get());
    serviceOrder_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* FindService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Scenes
  Scene& CreateScene(std::string path, Scene::Kind kind);
  // Destroys the scene's objects (with their OnDisable/OnDestroy) and the scene.
  void DestroyScene(Scene& scene);
  // Makes a staging scene live: its objects wake in hierarchy order.
  void GoLive(Scene& scene);
  // The scene with this handle while it exists; handles are never reused, so one kept
  // across frames finds nothing once its scene is gone.
  Scene* FindScene(int handle) const;
  Scene* ActiveScene() const { return activeScene_; }
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  Scene& DontDestroyOnLoadScene();
  Scene& TemplatesScene();
  // Live scenes in load order, the kept-objects scene last.
  std::vector<Scene*> LiveScenes() const;
  void MoveToScene(GameObject& root, Scene& scene);

  // Destruction
  void Destroy(Object& object);           // at the end of the frame
  void DestroyImmediate(Object& object);  // now

  // Queries: live scenes, hierarchy order (scene, root, pre-order, component order).
  void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;
  // The same walk over one scene, live or not; false when the visit stopped it.
  static bool ForEachObjectIn(const Scene& scene, bool includeInactive,
                              const std::function<bool(GameObject&)>& visit);
  template <class T>
  T* FindFirstObjectByType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject(includeInactive, [&](GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsByType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObject(includeInactive, [&](GameObject& go) {
      for (const auto& c : go.Components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      return true;
    });
    return out;
  }

  // Engine only
  GameObject& NewGameObjectForEngine(std::string name, Scene& scene);
  void RegisterEnabledForEngine(Component& c);
  void UnregisterEnabledForEngine(Component& c);

 private:
  void RunStarts();
  void EndOfFrame();
  // The components of one type whose type overrides Update or LateUpdate, so a frame runs
  // each type's hooks in one loop of direct calls. Entries of components that stopped are
  // holes (nullptr) until the end of the frame.
  struct TypeLists {
    const Component::TypeHooks* hooks = nullptr;
    std::vector<Component*> update;
    std::vector<Component*> lateUpdate;
    bool holes = false;
  };

  TypeLists& ListsOf(Component& c);
  void RunUpdates();
  void RunLateUpdates();
  static void Compact(std::vector<Component*>& list, std::int32_t Component::*slot);
  void DestroyGameObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void FreeGameObject(GameObject& go);
  void ComponentGoing(Component& c);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* keptScene_ = nullptr;
  Scene* templatesScene_ = nullptr;
  int nextSceneHandle_ = 1;

  std::vector<std::unique_ptr<TypeLists>> typeLists_;  // kept in place: a component keeps its index
  std::unordered_map<const Component::TypeHooks*, std::int32_t> typeListIndex_;
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> startsRunning_;
  bool listsHaveHoles_ = false;

  std::vector<ObjectId> pendingDestroys_;
  bool tearingDown_ = false;

  std::unordered_map<std::type_index, EngineService*> services_;
  std::vector<std::unique_ptr<EngineService>> serviceOrder_;
};

// Shorthands for the running engine.
inline void Destroy(Object& object) { Engine::Get().Destroy(object); }
inline void DestroyImmediate(Object& object) { Engine::Get().DestroyImmediate(object); }
template <class T>
T* FindFirstObjectByType(bool includeInactive = false) {
  return Engine::Get().FindFirstObjectByType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsByType(bool includeInactive = false) {
  return Engine::Get().FindObjectsByType<T>(includeInactive);
}
// Moves a root object to the scene of objects kept across loads.
void DontDestroyOnLoad(GameObject& root);

}  // namespace engine
