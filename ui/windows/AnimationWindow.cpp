/*
 * Drives a window's open flag on its Animator and delays the follow-up action of a close. Opening
 * only sets the flag; closing clears it, then runs the action at once for a hidden window or from
 * a routine for an active one. Without an Animator the flag is skipped but the action still runs.
 */
#include "ui/windows/AnimationWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UserInterfaceManager::AnimationWindow);

namespace ToolsAndMechanics::UserInterfaceManager {

void AnimationWindow::Awake() {
  anim = GetComponent<engine::Animator>();
  if (IsNull(anim))
    engine::Log::Warning("AnimationWindow on '{}' finds no Animator: add one with a '{}' parameter to animate the window",
                         GetGameObject().Name(), animOpenKey);
}

void AnimationWindow::OpenWindow() { SetOpen(true); }

void AnimationWindow::CloseWindow(std::function<void()> action) {
  // Cleared before the hidden check, so both ways of closing leave the flag false.
  SetOpen(false);
  // A hidden window has nothing to play: switch at once rather than never.
  if (!GetGameObject().ActiveInHierarchy()) {
    if (action) action();
    return;
  }
  StartRoutine(CloseRoutine(std::move(action)));
}

void AnimationWindow::SetOpen(bool open) {
  if (engine::Animator* animator = anim.Get()) animator->SetBool(animOpenKey, open);
}

// The action is taken by value so that it lives in the coroutine across the wait; a reference
// could dangle by then.
engine::Routine AnimationWindow::CloseRoutine(std::function<void()> action) {
  if (closeAnimTime > 0.0f) co_await engine::WaitRealSeconds{closeAnimTime};
  else co_await engine::NextFrame{};
  if (action) action();
}

}  // namespace ToolsAndMechanics::UserInterfaceManager
