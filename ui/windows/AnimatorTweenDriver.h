// Plays an authored tween component (a TweenBase, Sequence or group) forwards when an
// animator's boolean turns true and backwards when it turns false, so a window's
// "IsOpen" fades and scales it in and out. Authored on a window's root next to its
// Animator; AnimationWindow sets the boolean.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "tween/Executable.h"

namespace ToolsAndMechanics::UserInterfaceManager {

class AnimatorTweenDriver : public engine::Component {
 public:
  std::string parameter = "IsOpen";                   // the animator's boolean it follows
  engine::Ref<engine::Animator> animator;             // unset: the animator on this object
  engine::Ref<TweenComponents::Executable> executable;  // played forwards on true, backwards on false

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(engine::TypeInfo<AnimatorTweenDriver>& t) {
    t.Base<engine::Component>();
    t.Field("parameter", &AnimatorTweenDriver::parameter);
    t.Field("animator", &AnimatorTweenDriver::animator);
    t.Field("executable", &AnimatorTweenDriver::executable);
  }

 private:
  void OnBoolChanged(const std::string& name, bool value);
  void Play(bool straight);

  engine::Ref<engine::Animator> subscribed_;
  engine::Delegate<const std::string&, bool> listener_;
};

}  // namespace ToolsAndMechanics::UserInterfaceManager
