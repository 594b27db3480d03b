/*
 * Keeps a list of delayed calls and counts each one down by the frame's delta time until it is
 * due. Cancelling only sets a flag, and flagged entries leave the list at the end of the frame
 * pass, so indexes hold steady while called methods add or cancel calls.
 */
#include "engine/scene/DelayedCalls.h"

#include <algorithm>

#include "engine/core/ComponentException.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void DelayedCalls::Invoke(Component& target, std::string_view method, float seconds) {
  auto call = TypeRegistry::Get().FindMethod(typeid(target), method);
  if (call == nullptr) {
    Log::Error("Invoke: type {} has no method '{}' registered; register it in its Describe()",
               TypeRegistry::Get().NameOf(typeid(target)), method);
    return;
  }
  calls_.push_back(Entry{target.Id(), std::string(method), call, seconds, false});
}

void DelayedCalls::Cancel(const Component& target) {
  for (auto& e : calls_)
    if (e.target == target.Id()) e.cancelled = true;
}

void DelayedCalls::Cancel(const Component& target, std::string_view method) {
  for (auto& e : calls_)
    if (e.target == target.Id() && e.method == method) e.cancelled = true;
}

bool DelayedCalls::IsPending(const Component& target, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Entry& e) {
    return !e.cancelled && e.target == target.Id() && (method.empty() || e.method == method);
  });
}

void DelayedCalls::OnDelayedCalls() {
  if (calls_.empty()) return;
  const float dt = Time::DeltaTime();
  // The count is taken before the loop, so a call added by a called method starts counting down in
  // the next frame.
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (calls_[i].cancelled) continue;
    calls_[i].remaining -= dt;
    if (calls_[i].remaining > 0.0f) continue;
    // Marked before the call: IsPending is already false inside the method, and a method that
    // invokes itself again adds a fresh entry that outlives the erase below.
    calls_[i].cancelled = true;
    Object* target = ObjectRegistry::Global().Find(calls_[i].target);
    if (target != nullptr) CallComponent(*target, calls_[i].method.c_str(), [&] { calls_[i].call(*target); });
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Entry& e) { return e.cancelled; }),
               calls_.end());
}

}  // namespace engine
