/*
 * Updates the run's flags before raising each callback, so listeners already read the new
 * direction and completion.
 */
#include "tween/Executable.h"

GALE_REGISTER_TYPE(TweenComponents::Executable);

namespace TweenComponents {

void Executable::Execute(bool straight) {
  isStraight_ = straight;
  isCompleted_ = false;
  OnStarted.Invoke();
}

void Executable::OnExecutionCompelted() {
  isCompleted_ = true;
  OnCompleted.Invoke();
}

}  // namespace TweenComponents
