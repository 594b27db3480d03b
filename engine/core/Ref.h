// Generational handle to an engine object. Zero is null; a handle of a destroyed object
// reads as null and throws when dereferenced. T may be an engine type or an interface
// implemented by one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(IdOf(object)) { Remember(object); }
  Ref(T& object) : id_(IdOf(&object)) { Remember(&object); }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  static Ref FromId(ObjectId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

  // The object, or nullptr when unset or destroyed.
  T* Get() const {
    Object* o = ObjectRegistry::Global().Find(id_);
    if (o == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(o);
    } else {
      // The id names one object for ever, so its cast, once made, holds while it lives.
      if (cast_ == nullptr) cast_ = dynamic_cast<T*>(o);
      return cast_;
    }
  }
  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }

  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  ObjectId Id() const { return id_; }
  void Reset() {
    id_ = {};
    Remember(nullptr);
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

 private:
  static ObjectId IdOf(T* p) {
    if (p == nullptr) return {};
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(p)->Id();
    } else {
      const Object* o = dynamic_cast<const Object*>(p);
      return o ? o->Id() : ObjectId{};
    }
  }
  // Interfaces remember their cast from Object (T may be incomplete where a Ref is declared,
  // so the slot is there for every T; engine types leave it empty).
  void Remember(T* p) {
    if constexpr (!std::is_base_of_v<Object, T>) cast_ = id_ == ObjectId{} ? nullptr : p;
  }
  T& Checked() const {
    T* p = Get();
    if (p == nullptr) throw DeadHandleException();
    return *p;
  }

  ObjectId id_;
  mutable T* cast_ = nullptr;
};

// The liveness test the whole code base uses: unset or destroyed counts as missing.
template <class T>
bool IsNull(const Ref<T>& r) { return !r.IsAlive(); }
template <class T>
bool IsNotNull(const Ref<T>& r) { return r.IsAlive(); }

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& r) const noexcept {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(r.Id().index) << 32) ^ r.Id().generation);
  }
};
