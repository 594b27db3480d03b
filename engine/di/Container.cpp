/*
 * Looks up bound instances by type and writes them into the injected fields that the type registry
 * describes. Inject asks Resolve for each such field and runs the type's init step last, so Init
 * can use the filled fields.
 */
#include "engine/di/Container.h"

#include "engine/core/ComponentException.h"
#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void Container::BindInstance(std::type_index type, Ref<Object> instance) {
  if (bindings_.count(type) != 0) throw DuplicateBindingException(TypeRegistry::Get().NameOf(type));
  bindings_.emplace(type, instance);
  // The map has no fixed order; this list makes the earliest binding win when several instances
  // are accepted.
  order_.push_back(type);
}

Object* Container::Resolve(std::type_index type, bool (*accept)(Object*)) const {
  // An exact binding ends the search here, even when its instance has been destroyed.
  if (auto it = bindings_.find(type); it != bindings_.end()) return it->second.Get();
  for (const auto& t : order_) {
    Object* o = bindings_.at(t).Get();
    if (o != nullptr && accept(o)) return o;
  }
  return parent_ != nullptr ? parent_->Resolve(type, accept) : nullptr;
}

void Container::Inject(Object& target) const {
  const TypeDesc* desc = TypeRegistry::Get().Find(typeid(target));
  if (desc == nullptr) return;
  // Field accessors take an untyped pointer, so the object is first converted by its own type's
  // description.
  void* self = desc->fromObject(&target);
  for (const auto& f : desc->fields) {
    if (!f->Injected()) continue;
    const InjectionRequest wanted = f->Wants();
    if (Object* found = Resolve(wanted.type, wanted.accepts)) {
      f->Inject(self, *found);
      continue;
    }
    Log::Error("Injection: {}.{} on '{}' found nothing bound for it; add the service to an installer of the scene",
               desc->fullName, f->Name(), target.Name());
  }
  if (desc->init != nullptr) CallComponent(target, "Init", [&] { desc->init(target); });
}

}  // namespace engine
