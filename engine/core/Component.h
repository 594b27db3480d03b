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

#include <cstdint>
#include <type_traits>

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

  // Engine only: which hooks the concrete type overrides, so idle ones cost nothing.
  enum Hooks : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kStart = 4 };
  template <class T>
  static constexpr std::uint8_t HooksOf() {
    std::uint8_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) h |= kStart;
    return h;
  }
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
  std::uint8_t hooks_ = 0;
  std::int32_t updateSlot_ = -1;
  std::int32_t lateUpdateSlot_ = -1;
  std::int32_t startSlot_ = -1;
};

}  // namespace engine
