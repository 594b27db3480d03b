/*
 * Checks authored callbacks when their file loads and runs them later. Both steps look the method
 * up in the TypeRegistry by the target's run-time type, so a method registered for the derived
 * type is found through a Ref<Object>.
 */
#include "engine/scene/CallbackList.h"

#include <algorithm>
#include <typeindex>

#include "engine/core/Log.h"

namespace engine {

void PersistentCall::OnLoaded(LoadContext& ctx) const {
  auto scope = ctx.Key("method");
  // The check keeps a pointer to this call until references are resolved, so the call must not
  // move in memory before then.
  ctx.CheckWhenResolved([this]() -> std::string {
    const Object* resolved = target.Get();
    if (resolved == nullptr) return {};  // no target yet (a prefab still building): skipped when called
    const std::type_index type = typeid(*resolved);
    if (TypeRegistry::Get().FindMethod(type, method) != nullptr) return {};
    std::vector<std::string> names;
    if (const TypeDesc* desc = TypeRegistry::Get().Find(type))
      for (const auto& entry : desc->methods) names.push_back(entry.first);
    // Sorted so that the message does not depend on the order in which the registry holds them.
    std::sort(names.begin(), names.end());
    std::string known;
    for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
    return "expected a method that " + TypeRegistry::Get().NameOf(type) + " registers (" +
           (known.empty() ? "it has none" : known) + "), found '" + method + "'";
  });
}

void CallbackList::Invoke() const {
  // Calls may change the list (a listener that removes itself): walk a copy.
  const std::vector<PersistentCall> snapshot = calls;
  for (const PersistentCall& call : snapshot) {
    Object* target = call.target.Get();
    if (target == nullptr) {
      Log::Warning("Callback '{}' skipped: its target is missing or destroyed; set the target in the data", call.method);
      continue;
    }
    TypeDesc::MethodFn fn = TypeRegistry::Get().FindMethod(typeid(*target), call.method);
    if (fn == nullptr) {
      Log::Error("Callback skipped: type {} has no method '{}' registered; register it in its Describe()",
                 TypeRegistry::Get().NameOf(typeid(*target)), call.method);
      continue;
    }
    fn(*target);
  }
  // Reached even when there are no authored calls or all were skipped.
  runtime.Raise();
}

}  // namespace engine
