// Base of every scene component. The engine calls the lifecycle hooks below; components
// override the ones they need. Created by GameObject::AddComponent or by scene loading.
//
// Lifecycle, as the engine drives it (Lifecycle.cpp is the one routine that does):
//   Awake       once, when the object is first active in the hierarchy (even if the
//               component itself is disabled), before its OnEnable.
//   OnEnable    every time the component becomes enabled and its object active.
//   Start       once, before the component's first Update (on the next frame's start
//               phase if it was enabled during a frame).
//   Update, LateUpdate   every frame while enabled and active.
//   OnDisable   every time it stops being enabled-and-active, and before OnDestroy.
//   OnDestroy   once, when it or its object is destroyed, if it had awoken.
// Deactivating an object runs OnDisable on its enabled components and stops its routines.
// Activating a subtree first gives every object its new state, then runs the hooks parent
// first, so an Awake already finds its active children.
// Changes to the hierarchy made inside a hook are safe; each takes effect as it is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ComponentException.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // Hierarchy
  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  template <class T>
  T* GetComponent() const;

  // Enabled state
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return effectiveEnabled_; }

  // Routines end when the object is deactivated or destroyed. Starting one on an inactive
  // object is refused with a warning (returns 0).
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Lifecycle hooks: overridden by components, called only by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // Engine only: which hooks the concrete type overrides, so idle ones cost nothing, and
  // how the engine runs the frame hook of a whole list of components of that one type,
  // with direct calls (null entries are holes left by components that stopped).
  enum Hooks : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kStart = 4 };
  struct TypeHooks {
    std::uint8_t overridden = 0;
    // The list may grow while it runs (an Update that enables a component of the same
    // type): it is indexed afresh after every call.
    void (*updateAll)(std::vector<Component*>& list) = nullptr;
    void (*lateUpdateAll)(std::vector<Component*>& list) = nullptr;
    const std::type_info* type = nullptr;
  };
  template <class T>
  static const TypeHooks& HooksOf();
  // Engine only: how far the lifecycle has gone for this component.
  bool HasAwokenForEngine() const { return awoken_; }
  bool HasStartedForEngine() const { return started_; }
  bool IsDestroyedForEngine() const { return destroyed_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend struct Lifecycle;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool effectiveEnabled_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  const TypeHooks* hooks_ = nullptr;
  std::int32_t updateSlot_ = -1;  // place in the Update list of its type
  std::int32_t lateUpdateSlot_ = -1;
  std::int32_t typeList_ = -1;    // the engine's lists of its type
  std::int32_t startSlot_ = -1;
};

template <class T>
const Component::TypeHooks& Component::HooksOf() {
  static const TypeHooks hooks = [] {
    TypeHooks h;
    h.type = &typeid(T);
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
      h.overridden |= kUpdate;
      h.updateAll = [](std::vector<Component*>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
          T* c = static_cast<T*>(list[i]);
          if (c != nullptr) CallComponent(*c, "Update", [c] { c->T::Update(); });
        }
      };
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
      h.overridden |= kLateUpdate;
      h.lateUpdateAll = [](std::vector<Component*>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
          T* c = static_cast<T*>(list[i]);
          if (c != nullptr) CallComponent(*c, "LateUpdate", [c] { c->T::LateUpdate(); });
        }
      };
    }
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) h.overridden |= kStart;
    return h;
  }();
  return hooks;
}

}  // namespace engine
