/*
 * Gives each Object a slot id on construction and frees the slot on destruction, to be reused
 * under a new generation.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : id_(ObjectRegistry::Global().Add(this)) {}

Object::~Object() { ObjectRegistry::Global().Remove(id_); }

// Slot 0 is set aside so that index 0 can mean null.
ObjectRegistry::ObjectRegistry() { slots_.resize(1); }

ObjectId ObjectRegistry::Add(Object* object) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = object;
  return ObjectId{index, slots_[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
  if (Find(id) == nullptr) return;
  Slot& s = slots_[id.index];
  s.object = nullptr;
  ++s.generation;
  // Skips 0 when the counter wraps, keeping a default-constructed generation from matching a slot.
  if (s.generation == 0) s.generation = 1;
  free_.push_back(id.index);
}

ObjectRegistry& ObjectRegistry::Global() {
  static ObjectRegistry registry;
  return registry;
}

}  // namespace engine
