#include "engine/scene/CallbackList.h"

#include "engine/core/Log.h"

namespace engine {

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
  runtime.Raise();
}

}  // namespace engine
