// Multicast notification: listeners run synchronously in subscription order; adding or
// removing listeners while the event is raised is safe and takes effect on the next raise.
#pragma once

#include "engine/core/Delegate.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = Delegate<Args...>;

  void Add(const Listener& l) { list_ += l; }
  void Remove(const Listener& l) { list_ -= l; }
  template <class O, class M>
  void AddListener(O* target, M O::*method) { Add(Listener::Bind(target, method)); }
  template <class O, class M>
  void RemoveListener(O* target, M O::*method) { Remove(Listener::Bind(target, method)); }
  // Returns the binding so the caller can remove it later.
  template <class F>
    requires std::is_invocable_v<F, Args...>
  Listener Subscribe(F f) {
    Listener l = Listener::Lambda(std::move(f));
    Add(l);
    return l;
  }

  void Raise(Args... args) const { list_.Invoke(args...); }
  void operator()(Args... args) const { list_.Invoke(args...); }

  void Clear() { list_ = Listener(); }
  std::size_t ListenerCount() const { return list_.Count(); }
  const Listener& Listeners() const { return list_; }

 private:
  Listener list_;
};

}  // namespace engine
