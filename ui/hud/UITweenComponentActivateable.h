// Shows and hides a HUD widget with a tween component: the tween runs forwards to show and
// backwards to hide, and a hide switches the object off when the animation completes.
// Authored on the widget's object next to its tween; UICapacity passes its show/hide here.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "tween/TweenBase.h"
#include "ui/hud/UIActivateable.h"

namespace ToolsAndMechanics::UI {

class UITweenComponentActivateable : public engine::Component, public UIActivateable {
 public:
  // The show/hide animation; when not authored, the tween component on this object.
  engine::Ref<TweenComponents::TweenBase> _tweenBase;
  Callback cacheCompleteAction;  // what runs when the animation completes
  bool expectedState = false;    // the state last asked for

  // A show activates the object at once; a repeated request only replaces the callback.
  void SetActiveState(bool state, const Callback& onComplete) override;
  // The listener of the tween's completion: runs the cached callback (kept afterwards).
  void ResolveCompletition();
  // Shown or on the way to it; false while a hide plays, though the object is still on.
  bool IsShowing() const { return expectedState && GetGameObject().ActiveSelf(); }

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<UITweenComponentActivateable>& t) {
    t.Base<engine::Component>();
    t.Field("_tweenBase", &UITweenComponentActivateable::_tweenBase);
    t.Method<&UITweenComponentActivateable::ResolveCompletition>("ResolveCompletition");
  }

 private:
  void Animate(bool state);
  void DeactivateOwnObject();

  engine::Ref<TweenComponents::TweenBase> subscribedTo_;
};

}  // namespace ToolsAndMechanics::UI
