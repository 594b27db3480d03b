// Comparable multicast callback value: a list of (target, method) entries with combine
// and remove. Callback holders that callers read, combine and write back use it; Event
// (Event.h) wraps one for plain subscribe/unsubscribe.
#pragma once

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Delegate {
 public:
  Delegate() = default;

  // A member binding compares equal to every other binding of the same object and method.
  template <class O, class M>
  static Delegate Bind(O* target, M O::*method) {
    static_assert(std::is_member_function_pointer_v<M O::*>);
    Entry e;
    e.target = target;
    static_assert(sizeof(method) <= sizeof(e.method));
    std::memcpy(e.method.data(), &method, sizeof(method));
    if constexpr (std::is_base_of_v<Object, O>) e.owner = static_cast<const Object*>(target)->Id();
    e.call = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
    return Delegate(std::move(e));
  }

  static Delegate Function(void (*fn)(Args...)) {
    Entry e;
    std::memcpy(e.method.data(), &fn, sizeof(fn));
    e.call = fn;
    return Delegate(std::move(e));
  }

  // A lambda binding equals only its own copies.
  template <class F>
    requires std::is_invocable_v<F, Args...>
  static Delegate Lambda(F f) {
    Entry e;
    e.lambdaId = NextLambdaId();
    e.call = std::move(f);
    return Delegate(std::move(e));
  }

  // Lambda bound to an engine object: skipped once the object is destroyed, removable by
  // comparing with another Lambda of the same object and key.
  template <class F>
  static Delegate Owned(const Object* owner, F f) {
    Entry e;
    e.owner = owner->Id();
    e.lambdaId = NextLambdaId();
    e.call = std::move(f);
    return Delegate(std::move(e));
  }

  bool IsEmpty() const { return !entries_ || entries_->empty(); }
  std::size_t Count() const { return entries_ ? entries_->size() : 0; }

  friend Delegate operator+(const Delegate& a, const Delegate& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    auto list = std::make_shared<std::vector<Entry>>(*a.entries_);
    list->insert(list->end(), b.entries_->begin(), b.entries_->end());
    return Delegate(std::move(list));
  }

  // Removes the last occurrence of b's entry sequence, as multicast delegates do.
  friend Delegate operator-(const Delegate& a, const Delegate& b) {
    if (a.IsEmpty() || b.IsEmpty()) return a;
    const auto& xs = *a.entries_;
    const auto& ys = *b.entries_;
    const std::size_t start = LastOccurrence(xs, ys);
    if (start == kNowhere) return a;
    auto list = std::make_shared<std::vector<Entry>>();
    // Room for what left too: a listener that removes itself while its event runs (a copy
    // then) is often added again, and the list can take it back in place.
    list->reserve(xs.size());
    list->insert(list->end(), xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(start));
    list->insert(list->end(), xs.begin() + static_cast<std::ptrdiff_t>(start + ys.size()), xs.end());
    return list->empty() ? Delegate() : Delegate(std::move(list));
  }
  // A list nobody else holds changes in place and keeps its room, also when emptied: a
  // listener added and removed at every spawn then costs no new list. A list an Invoke is
  // walking is held twice, so it is copied as before.
  Delegate& operator+=(const Delegate& b) {
    if (b.IsEmpty()) return *this;
    if (!OwnsListAlone() || b.entries_ == entries_) return *this = *this + b;
    std::vector<Entry>& list = MutableList();
    list.insert(list.end(), b.entries_->begin(), b.entries_->end());
    return *this;
  }
  Delegate& operator-=(const Delegate& b) {
    if (IsEmpty() || b.IsEmpty()) return *this;
    if (!OwnsListAlone() || b.entries_ == entries_) return *this = *this - b;
    std::vector<Entry>& list = MutableList();
    const std::size_t start = LastOccurrence(list, *b.entries_);
    if (start == kNowhere) return *this;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(start),
               list.begin() + static_cast<std::ptrdiff_t>(start + b.entries_->size()));
    return *this;
  }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a.Count() != b.Count()) return false;
    for (std::size_t i = 0; i < a.Count(); ++i)
      if (!(*a.entries_)[i].SameAs((*b.entries_)[i])) return false;
    return true;
  }

  // Calls every entry in order over the list as it is now; changes made by a listener
  // take effect on the next call. Entries whose engine object has died are skipped.
  void Invoke(Args... args) const {
    if (!entries_) return;
    auto keep = entries_;
    for (const Entry& e : *keep) {
      if (!e.owner.IsZero() && ObjectRegistry::Global().Find(e.owner) == nullptr) continue;
      e.call(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    const void* target = nullptr;
    std::array<unsigned char, 16> method{};
    std::uint64_t lambdaId = 0;
    ObjectId owner;
    std::function<void(Args...)> call;
    bool SameAs(const Entry& o) const {
      return target == o.target && method == o.method && lambdaId == o.lambdaId && owner == o.owner;
    }
  };
  static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);
  // Where the last run of ys starts in xs, or kNowhere.
  static std::size_t LastOccurrence(const std::vector<Entry>& xs, const std::vector<Entry>& ys) {
    if (ys.size() > xs.size()) return kNowhere;
    for (std::size_t start = xs.size() - ys.size() + 1; start-- > 0;) {
      bool match = true;
      for (std::size_t k = 0; k < ys.size() && match; ++k) match = xs[start + k].SameAs(ys[k]);
      if (match) return start;
    }
    return kNowhere;
  }
  bool OwnsListAlone() const { return entries_ != nullptr && entries_.use_count() == 1; }
  // Only for a list this delegate owns alone; every list is made non-const.
  std::vector<Entry>& MutableList() { return const_cast<std::vector<Entry>&>(*entries_); }
  static std::uint64_t NextLambdaId() {
    static std::uint64_t next = 0;
    return ++next;
  }
  explicit Delegate(Entry e) : entries_(std::make_shared<std::vector<Entry>>(1, std::move(e))) {}
  explicit Delegate(std::shared_ptr<std::vector<Entry>> list) : entries_(std::move(list)) {}

  std::shared_ptr<const std::vector<Entry>> entries_;
};

// One listener per engine object, made the first time it is asked for: a subscriber that
// listens to pooled objects, which come back again and again, reuses it instead of making
// (and allocating) a new one each time.
template <class... Args>
class ListenerPerObject {
 public:
  template <class Make>
  Delegate<Args...> For(ObjectId object, Make make) {
    for (const auto& [known, listener] : listeners_)
      if (known == object) return listener;
    listeners_.emplace_back(object, make());
    return listeners_.back().second;
  }

 private:
  std::vector<std::pair<ObjectId, Delegate<Args...>>> listeners_;
};

}  // namespace engine
