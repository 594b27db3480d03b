// Base of every authored animation component: something that can be run forwards
// (straight) or backwards and says when it starts and when it finishes. Tween components,
// sequences and groups derive from it; UI elements, sequences, groups and scene callbacks
// call Execute and listen to OnCompleted.
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/CallbackList.h"
#include "engine/scene/TypeRegistry.h"

namespace TweenComponents {

class Executable : public engine::Component {
 public:
  // Authored calls and code listeners, raised when a run starts and when it finishes.
  engine::CallbackList OnStarted;
  engine::CallbackList OnCompleted;

  // The direction of the last run (true = forwards) and whether it has finished.
  bool IsStraight() const { return isStraight_; }
  void SetIsStraight(bool value) { isStraight_ = value; }
  bool IsCompleted() const { return isCompleted_; }
  void SetIsCompleted(bool value) { isCompleted_ = value; }

  // Starts a run: records the direction, clears the completion and raises OnStarted.
  virtual void Execute(bool straight);
  // Ends a run: sets the completion and raises OnCompleted.
  virtual void OnExecutionCompelted();

  // For authored callback lists, which call methods without arguments.
  void ExecuteForward() { Execute(true); }
  void ExecuteBackward() { Execute(false); }

  static void Describe(engine::TypeInfo<Executable>& t) {
    t.Base<engine::Component>();
    t.Field("OnStarted", &Executable::OnStarted);
    t.Field("OnCompleted", &Executable::OnCompleted);
    t.Method<&Executable::ExecuteForward>("ExecuteForward");
    t.Method<&Executable::ExecuteBackward>("ExecuteBackward");
  }

 private:
  bool isStraight_ = true;
  bool isCompleted_ = false;
};

}  // namespace TweenComponents
