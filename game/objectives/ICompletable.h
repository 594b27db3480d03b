// A level objective that reports, once, that its goal was reached: building sites, trash
// zones and victory conditions implement it. Victory conditions and completion effects
// chain their listeners onto the callback; the completion save forces saved ones complete.
#pragma once

#include "engine/core/Delegate.h"

class ICompletable {
 public:
  using Callback = engine::Delegate<>;

  virtual ~ICompletable() = default;

  // The completion callback as a value. Listeners are added by reading it, combining it
  // with their own and writing the result back, and removed the same way.
  virtual Callback OnComplete() const = 0;
  virtual void SetOnComplete(const Callback& callback) = 0;
  // Completes at once as if the goal had been reached; used to restore saved completions.
  virtual void ForceComplete() = 0;
};
