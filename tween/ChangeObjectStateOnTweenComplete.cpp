/*
 * Listens for an executable's completion and then switches an object on or off according to the
 * direction of the run. Awake subscribes and OnDestroy unsubscribes.
 */
#include "tween/ChangeObjectStateOnTweenComplete.h"

#include "engine/core/Log.h"

GALE_REGISTER_TYPE(TweenComponents::ChangeObjectStateOnTweenComplete);

namespace TweenComponents {

void ChangeObjectStateOnTweenComplete::Awake() {
  Executable* target = _targetTween.Get();
  if (target == nullptr) {
    engine::Log::Error("ChangeObjectStateOnTweenComplete on object ({}) has no executable to watch; set _targetTween",
                       GetGameObject().Name());
    return;
  }
  target->OnCompleted.runtime.AddListener(this, &ChangeObjectStateOnTweenComplete::OnTweenCompleted);
  // Remembers the executable actually subscribed to, so OnDestroy removes the listener from that
  // one even if _targetTween has changed since.
  subscribedTo_ = target;
}

void ChangeObjectStateOnTweenComplete::OnDestroy() {
  if (Executable* target = subscribedTo_.Get())
    target->OnCompleted.runtime.RemoveListener(this, &ChangeObjectStateOnTweenComplete::OnTweenCompleted);
  subscribedTo_.Reset();
}

void ChangeObjectStateOnTweenComplete::OnTweenCompleted() {
  Executable* target = _targetTween.Get();
  engine::GameObject* object = _targetObject.Get();
  if (target == nullptr || object == nullptr) {
    engine::Log::Warning("ChangeObjectStateOnTweenComplete on object ({}) skipped: set _targetTween and _targetObject",
                         GetGameObject().Name());
    return;
  }
  // A straight run activates the object and a reverse run deactivates it; _isInversed swaps the
  // two, so straight with _isInversed set compares true with true and gives inactive.
  object->SetActive(target->IsStraight() != _isInversed);
}

}  // namespace TweenComponents
