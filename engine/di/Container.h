// Dependency-injection container: binds types to existing instances and fills the
// injected fields of objects (then calls their Init()). One project-wide container, and
// one per scene whose lookups fall back to the project's. Created by SceneContexts.
#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class DuplicateBindingException : public std::logic_error {
 public:
  explicit DuplicateBindingException(const std::string& typeName)
      : std::logic_error("Type " + typeName + " is bound twice in one container") {}
};

class Container {
 public:
  explicit Container(const Container* parent = nullptr) : parent_(parent) {}

  // Binds `type` to `instance` as one shared instance; binding a type twice throws.
  void BindInstance(std::type_index type, Ref<Object> instance);
  template <class T>
  void BindInstance(T& instance) { BindInstance(std::type_index(typeid(T)), Ref<Object>(&instance)); }
  // The instance bound to exactly this type, else one whose type derives from it (accept
  // tells), here or in the parent; nullptr when none.
  Object* Resolve(std::type_index type, bool (*accept)(Object*)) const;
  template <class T>
  T* Resolve() const {
    return dynamic_cast<T*>(Resolve(typeid(T), [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }));
  }
  bool HasBinding(std::type_index type) const { return bindings_.count(type) != 0; }

  // Objects whose own injected members are filled when the container is set up.
  void QueueForInject(Ref<Object> instance) { queued_.push_back(instance); }
  std::vector<Ref<Object>> TakeQueued() { return std::move(queued_); }

  // Fills the injected fields of `target` (as its type describes them), then calls its
  // injection method. Unresolved fields are logged as errors and left unset.
  void Inject(Object& target) const;

 private:
  const Container* parent_;
  std::unordered_map<std::type_index, Ref<Object>> bindings_;
  std::vector<std::type_index> order_;
  std::vector<Ref<Object>> queued_;
};

}  // namespace engine
