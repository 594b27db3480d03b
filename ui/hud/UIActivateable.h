// The show/hide contract of HUD widgets that animate in and out: a show makes the widget
// visible at once and animates it in, a hide animates it out and then switches it off.
// Implemented by UITweenComponentActivateable and UICapacity; the tornado's capacity
// display calls it.
#pragma once

#include "engine/core/Delegate.h"

namespace ToolsAndMechanics::UI {

class UIActivateable {
 public:
  using Callback = engine::Delegate<>;

  virtual ~UIActivateable() = default;
  // onComplete runs when the animation asked for here completes.
  virtual void SetActiveState(bool state, const Callback& onComplete) = 0;
};

}  // namespace ToolsAndMechanics::UI
