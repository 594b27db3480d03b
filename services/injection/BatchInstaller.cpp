/*
 * Filters the authored list, then binds each accepted entry and queues it for injection; empty or
 * unsuitable entries are skipped silently.
 */
#include "services/injection/BatchInstaller.h"

#include <typeindex>

#include "engine/scene/Asset.h"

GALE_REGISTER_TYPE(BatchInstaller);

bool BatchInstaller::IsValidForInstall(const engine::Object* installable) {
  if (installable == nullptr) return false;
  if (dynamic_cast<const engine::Transform*>(installable) != nullptr) return false;
  return dynamic_cast<const engine::Component*>(installable) != nullptr ||
         dynamic_cast<const engine::Asset*>(installable) != nullptr;
}

void BatchInstaller::InstallBindings(engine::Container& container) {
  for (const auto& entry : toBeInstalled) {
    engine::Object* o = entry.Get();
    if (!IsValidForInstall(o)) continue;
    // Dereferencing gives the object's run-time class, not engine::Object; the check above
    // guarantees it is not null.
    container.BindInstance(std::type_index(typeid(*o)), entry);
    container.QueueForInject(entry);
  }
}
