// Base of every engine object (scene object, component, configuration asset) and the
// registry that hands out generational ids. Code holds other objects through Ref<T>
// (Ref.h), never through pointers kept across frames.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;       // 0 is null
  std::uint32_t generation = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
  bool IsZero() const { return index == 0; }
};

class DeadHandleException : public std::logic_error {
 public:
  DeadHandleException() : std::logic_error("Dereferenced a handle of a missing or destroyed object") {}
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // True once Destroy() was asked for; the object still exists until the end of the frame.
  bool IsDestroyScheduled() const { return destroyScheduled_; }

 private:
  friend class Engine;
  friend class GameObject;
  ObjectId id_;
  std::string name_;
  bool destroyScheduled_ = false;
};

// Slot table behind the ids. A slot's generation changes when its object dies, so a stale
// id is detected and never followed.
class ObjectRegistry {
 public:
  ObjectRegistry();
  ObjectId Add(Object* object);
  void Remove(ObjectId id);
  Object* Find(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  std::size_t LiveCount() const { return slots_.size() - 1 - free_.size(); }

  static ObjectRegistry& Global();

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
