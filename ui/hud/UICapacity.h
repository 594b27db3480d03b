// The capacity counter over the tornado: used and maximum capacity, or a "full" label.
// Created from its template by the tornado's HurricaneCapacityShower through
// GamescreenUIController::AssignLinkable; shown and hidden through its tween activateable.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ui/hud/ScreenToWorldLinkable.h"
#include "ui/hud/UIActivateable.h"
#include "ui/hud/UITweenComponentActivateable.h"

namespace ToolsAndMechanics::UI {

class UICapacity : public ScreenToWorldLinkable, public UIActivateable {
 public:
  std::string _format = "{0}/{1}";  // {0} used, {1} maximum capacity
  std::string _strFull = "Full";     // shown once the used capacity reaches the maximum
  engine::Ref<engine::ui::Text> textField;
  engine::Ref<UITweenComponentActivateable> _activateable;  // what shows and hides the counter

  // A format that cannot take the two numbers is logged and the label left as it was.
  void UpdateText(int curCapacity, int maxCapacity);
  void SetActiveState(bool state, const Callback& onComplete) override;
  // Shown or showing; a counter whose hide animation still plays is not.
  bool IsShown() const;

  static void Describe(engine::TypeInfo<UICapacity>& t) {
    t.Base<ScreenToWorldLinkable>();
    t.Field("_format", &UICapacity::_format);
    t.Field("_strFull", &UICapacity::_strFull);
    t.Field("textField", &UICapacity::textField);
    t.Field("_activateable", &UICapacity::_activateable);
  }
};

}  // namespace ToolsAndMechanics::UI
