// A window's open and close animation driven by an animator's boolean ("IsOpen"): true
// when the window is enabled, false when it closes, and the switch to the next window
// waits closeAnimTime seconds of real time. Authored on a window's root next to its
// Window and Animator; what the boolean animates is authored too (AnimatorTweenDriver).
#pragma once

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/windows/IWindowAnimation.h"

namespace ToolsAndMechanics::UserInterfaceManager {

class AnimationWindow : public engine::Component, public IWindowAnimation {
 public:
  std::string animOpenKey = "IsOpen";  // the animator's boolean that is true while open
  float closeAnimTime = 0.0f;          // s of real time the closing takes, >= 0
  engine::Ref<engine::Animator> anim;  // the animator on this object, taken at creation

  void OpenWindow() override;
  // The action runs on a later frame even with closeAnimTime 0.
  void CloseWindow(std::function<void()> action) override;

  void Awake() override;
  void OnEnable() override { OpenWindow(); }

  static void Describe(engine::TypeInfo<AnimationWindow>& t) {
    t.Base<engine::Component>();
    t.Field("animOpenKey", &AnimationWindow::animOpenKey);
    t.Field("closeAnimTime", &AnimationWindow::closeAnimTime, engine::NotNegative());
  }

 private:
  void SetOpen(bool open);
  engine::Routine CloseRoutine(std::function<void()> action);
};

}  // namespace ToolsAndMechanics::UserInterfaceManager
