/*
 * Turns show and hide requests into forward and backward runs of one tween, and runs a stored
 * callback when the tween completes. Awake subscribes to the completion event, and SetActiveState
 * stores the callback before it animates, because without a tween the completion runs at once.
 */
#include "ui/hud/UITweenComponentActivateable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UI::UITweenComponentActivateable);

namespace ToolsAndMechanics::UI {

void UITweenComponentActivateable::Awake() {
  if (IsNull(_tweenBase)) _tweenBase = GetComponent<TweenComponents::TweenBase>();
  TweenComponents::TweenBase* tween = _tweenBase.Get();
  if (tween == nullptr) {
    engine::Log::Warning(
        "UITweenComponentActivateable on '{}' has no tween: add a tween component to the object or set _tweenBase",
        GetGameObject().Name());
    return;
  }
  tween->OnCompleted.runtime.AddListener(this, &UITweenComponentActivateable::ResolveCompletition);
  // Remembered apart from _tweenBase, so OnDestroy unsubscribes from the right tween even if that
  // field has been changed since.
  subscribedTo_ = tween;
  // A tween that plays on enable already counts as showing, so a first show request does not start
  // it again.
  expectedState = tween->ExecuteOnEnable();
}

void UITweenComponentActivateable::OnDestroy() {
  if (TweenComponents::TweenBase* tween = subscribedTo_.Get())
    tween->OnCompleted.runtime.RemoveListener(this, &UITweenComponentActivateable::ResolveCompletition);
  subscribedTo_.Reset();
}

void UITweenComponentActivateable::SetActiveState(bool state, const Callback& onComplete) {
  cacheCompleteAction = onComplete;
  if (state) {
    GetGameObject().SetActive(true);
  } else {
    // Switching off is part of the completion callback, which keeps the object active while the
    // hide plays. A show stores a callback without it, so a show during a hide cancels the
    // switch-off.
    cacheCompleteAction = onComplete + Callback::Bind(this, &UITweenComponentActivateable::DeactivateOwnObject);
  }
  if (state != expectedState) Animate(state);
  expectedState = state;
}

void UITweenComponentActivateable::Animate(bool state) {
  TweenComponents::TweenBase* tween = _tweenBase.Get();
  if (tween == nullptr) {
    // Without an animation the change is complete at once (the missing tween was logged).
    ResolveCompletition();
    return;
  }
  tween->Stop();
  tween->Execute(state);
}

void UITweenComponentActivateable::ResolveCompletition() {
  if (!cacheCompleteAction.IsEmpty()) cacheCompleteAction.Invoke();
}

void UITweenComponentActivateable::DeactivateOwnObject() { GetGameObject().SetActive(false); }

}  // namespace ToolsAndMechanics::UI
