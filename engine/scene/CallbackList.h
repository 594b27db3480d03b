// An authored callback list: (target, method name) entries set in the data, plus
// listeners added by code. Buttons' clicks and authored step completions use it; the methods
// are the ones each type registers by name in its Describe().
//   "onClick": {"calls": [{"target": {"ref": "windows/WindowManager"}, "method": "OpenGame"}]}
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

struct PersistentCall {
  Ref<Object> target;
  std::string method;

  // Refuses, once the file's references are resolved, a method the target's type does not
  // register: the call could never run.
  void OnLoaded(LoadContext& ctx) const;

  static void Describe(TypeInfo<PersistentCall>& t) {
    t.Field("target", &PersistentCall::target);
    t.Field("method", &PersistentCall::method);
  }
};

class CallbackList {
 public:
  std::vector<PersistentCall> calls;
  // Listeners added by code; not part of the data and not copied by Instantiate.
  Event<> runtime;

  // Authored calls in order, then the code's listeners. A target destroyed since (or a
  // method a list made in code does not find) is logged and skipped.
  void Invoke() const;

  static void Describe(TypeInfo<CallbackList>& t) { t.Field("calls", &CallbackList::calls); }
};

}  // namespace engine
