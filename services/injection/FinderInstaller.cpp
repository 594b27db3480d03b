/*
 * Turns each authored name into a registered type, finds one object of it, binds that object and
 * queues it for injection. A name that fails is added to a shared report and the loop goes on, so
 * one bad entry does not block the rest.
 */
#include "services/injection/FinderInstaller.h"

#include "engine/core/Log.h"

GALE_REGISTER_TYPE(FinderInstaller);

const engine::TypeDesc* FinderInstaller::TypeByName(const std::string& typeName) {
  return engine::TypeRegistry::Get().FindByFullName(typeName);
}

engine::Object* FinderInstaller::FindFirst(const engine::TypeDesc& type) const {
  engine::Object* found = nullptr;
  auto visit = [&](engine::GameObject& go) {
    for (const auto& c : go.Components())
      if (type.isInstance(c.get())) {
        found = c.get();
        return false;
      }
    return true;
  };
  // The scene being set up is not live yet: search it, then every loaded scene.
  if (const engine::Scene* own = GetGameObject().GetScene()) engine::Engine::ForEachObjectIn(*own, true, visit);
  // Reached only without a match in the installer's own scene, so that scene's object wins over
  // one loaded elsewhere.
  if (found == nullptr) engine::Engine::Get().ForEachObject(true, visit);
  return found;
}

void FinderInstaller::InstallBindings(engine::Container& container) {
  std::string report = "Finder-installer problem.\nObjects not found! Types were not injected:\n";
  bool problem = false;
  auto addProblem = [&](const std::string& text) {
    problem = true;
    report += text + "\n";
  };
  for (std::size_t i = 0; i < classNames.size(); ++i) {
    const std::string& name = classNames[i];
    if (name.empty()) {
      addProblem("Empty string at position" + std::to_string(i));
      continue;
    }
    const engine::TypeDesc* type = TypeByName(name);
    // FindFirst calls isInstance unchecked, so a type lacking it is reported like an unknown name.
    if (type == nullptr || type->isInstance == nullptr) {
      addProblem(name);
      continue;
    }
    engine::Object* found = FindFirst(*type);
    if (found == nullptr) {
      addProblem(name);
      continue;
    }
    // Bound under the type the name resolved to, whereas BatchInstaller uses the object's run-time
    // class.
    container.BindInstance(type->type, engine::Ref<engine::Object>(found));
    container.QueueForInject(engine::Ref<engine::Object>(found));
  }
  if (problem) engine::Log::Warning(report);
}
