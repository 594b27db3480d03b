// What FindObjectsByType<T>() would find (instances on active objects of live scenes), read
// from the type's InstanceList instead of a walk over every object of the loaded scenes:
// the autopilot asks for sites, zones, fish and buttons every frame, and that walk cost ten
// times the rest of a frame. Order is creation order rather than hierarchy order.
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Scene.h"

namespace autopilot {

inline bool IsLiveAndActive(const engine::Component& c) {
  const engine::GameObject& go = c.GetGameObject();
  const engine::Scene* scene = go.GetScene();
  return scene != nullptr && scene->IsLive() && go.ActiveInHierarchy();
}

// Calls visit(T&) for each; a visit that returns false stops the walk. Indexes rather than
// iterators, so a visit that makes or destroys an instance does not pull the list away.
template <class T, class Visit>
void ForEachLive(Visit&& visit) {
  const auto& all = engine::InstanceList<T>::All();
  for (std::size_t i = 0; i < all.size(); ++i) {
    T* t = all[i];
    if (!IsLiveAndActive(*t)) continue;
    if constexpr (std::is_same_v<decltype(visit(*t)), bool>) {
      if (!visit(*t)) return;
    } else {
      visit(*t);
    }
  }
}

template <class T>
T* FirstLive() {
  T* found = nullptr;
  ForEachLive<T>([&](T& t) {
    found = &t;
    return false;
  });
  return found;
}

}  // namespace autopilot
