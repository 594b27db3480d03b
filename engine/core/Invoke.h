// Delayed calls by method name: Invoke(component, "Despawn", 2.0f). The method must be
// registered with the component's type description. Calls run in the routines phase, on
// scaled time, and are dropped when their component is destroyed.
#pragma once

#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

inline void Invoke(Component& target, std::string_view method, float seconds) {
  Engine::Get().Invoke(target, method, seconds);
}
inline void CancelInvoke(const Component& target) { Engine::Get().CancelInvoke(target); }
inline void CancelInvoke(const Component& target, std::string_view method) {
  Engine::Get().CancelInvoke(target, method);
}
inline bool IsInvoking(const Component& target, std::string_view method) {
  return Engine::Get().IsInvoking(target, method);
}

}  // namespace engine
