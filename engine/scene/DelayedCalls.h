// The engine service that holds delayed calls by method name, Invoke(component,
// "Despawn", 2.0f), and makes them in the frame's delayed-calls phase, right after the
// routines, on scaled time. The method must be registered with the component's type
// description; a call is dropped when its component is destroyed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class DelayedCalls final : public EngineService {
 public:
  // Refused with an error when the component's type has no method of that name.
  void Invoke(Component& target, std::string_view method, float seconds);
  void Cancel(const Component& target);
  void Cancel(const Component& target, std::string_view method);
  // Any pending call of the component when method is empty.
  bool IsPending(const Component& target, std::string_view method) const;

  // Frame phase
  void OnDelayedCalls() override;
  void OnComponentDestroyed(const Component& component) override { Cancel(component); }

 private:
  struct Entry {
    ObjectId target;
    std::string method;
    void (*call)(Object&) = nullptr;
    float remaining = 0.0f;
    bool cancelled = false;
  };
  std::vector<Entry> calls_;
};

// Shorthands for the running engine's delayed calls.
inline void Invoke(Component& target, std::string_view method, float seconds) {
  Engine::Get().Service<DelayedCalls>().Invoke(target, method, seconds);
}
inline void CancelInvoke(const Component& target) {
  if (auto* calls = Engine::Get().FindService<DelayedCalls>()) calls->Cancel(target);
}
inline void CancelInvoke(const Component& target, std::string_view method) {
  if (auto* calls = Engine::Get().FindService<DelayedCalls>()) calls->Cancel(target, method);
}
inline bool IsInvoking(const Component& target, std::string_view method) {
  const auto* calls = Engine::Get().FindService<DelayedCalls>();
  return calls != nullptr && calls->IsPending(target, method);
}

}  // namespace engine
