// Repairs a reference that injection left empty (a component enabled before or without
// injection) by finding the service in the loaded scenes. Called by the movement, the
// locked zone and the resource victory condition.
#pragma once

#include "engine/core/Engine.h"

class InjectionUtility {
 public:
  // The first loaded object of type T among active objects, else among all; missing when
  // none is loaded. `source` is not consulted.
  template <class T>
  static void TryReinject(engine::Ref<T>& injectable, const engine::GameObject& source) {
    (void)source;
    T* found = engine::FindFirstObjectByType<T>(false);
    if (found == nullptr) found = engine::FindFirstObjectByType<T>(true);
    injectable = engine::Ref<T>(found);
  }
  template <class T>
  static void TryReinject(engine::Ref<T>& injectable, const engine::Component& source) {
    TryReinject(injectable, source.GetGameObject());
  }
};
