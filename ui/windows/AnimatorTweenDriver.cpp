/*
 * Translates changes of one animator boolean into runs of a tween. OnEnable finds the animator,
 * subscribes to its changes and plays forwards at once if the boolean is already true; later
 * changes arrive in OnBoolChanged, which passes the new value to Play as the direction. OnDisable
 * ends the subscription.
 */
#include "ui/windows/AnimatorTweenDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UserInterfaceManager::AnimatorTweenDriver);

namespace ToolsAndMechanics::UserInterfaceManager {

void AnimatorTweenDriver::OnEnable() {
  // An animator that is already set wins; one found here stays in the field for later enables.
  if (IsNull(animator)) animator = GetComponent<engine::Animator>();
  engine::Animator* target = animator.Get();
  if (target == nullptr) {
    engine::Log::Warning("AnimatorTweenDriver on '{}' finds no Animator: set 'animator' or add one to the object",
                         GetGameObject().Name());
    return;
  }
  listener_ = engine::Delegate<const std::string&, bool>::Bind(this, &AnimatorTweenDriver::OnBoolChanged);
  target->onBoolChanged.Add(listener_);
  // OnDisable uses this reference, not the public animator field, which may have been reassigned
  // since.
  subscribed_ = target;
  // An animator switched on again starts from its parameters as they stand: a window
  // shown again opens again, whichever of its components woke first.
  if (target->HasParameter(parameter) && target->GetBool(parameter)) Play(true);
}

void AnimatorTweenDriver::OnDisable() {
  if (engine::Animator* target = subscribed_.Get()) target->onBoolChanged.Remove(listener_);
  subscribed_ = nullptr;
}

void AnimatorTweenDriver::OnBoolChanged(const std::string& name, bool value) {
  // The event carries the parameter's name, so changes of the animator's other booleans are
  // dropped here.
  if (name != parameter) return;
  Play(value);
}

void AnimatorTweenDriver::Play(bool straight) {
  TweenComponents::Executable* run = executable.Get();
  if (run == nullptr) {
    engine::Log::Warning("AnimatorTweenDriver on '{}' has no executable: set the tween or sequence it plays",
                         GetGameObject().Name());
    return;
  }
  run->Execute(straight);
}

}  // namespace ToolsAndMechanics::UserInterfaceManager
