/*
 * Writes used and maximum capacity into a label and hands show and hide requests to a separate
 * tween component. The two are independent: text can be updated whatever the shown state.
 */
#include "ui/hud/UICapacity.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/AuthoredFormat.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UI::UICapacity);

namespace ToolsAndMechanics::UI {

void UICapacity::UpdateText(int curCapacity, int maxCapacity) {
  engine::ui::Text* label = textField.Get();
  if (label == nullptr) {
    engine::Log::Warning("UICapacity '{}' has no label: set its textField", GetGameObject().Name());
    return;
  }
  // Checked before formatting: with a maximum of 50, both 50 and 60 show _strFull, while 49 gives
  // "49/50" in the default format.
  if (curCapacity >= maxCapacity) {
    label->SetText(_strFull);
    return;
  }
  if (auto text = AuthoredFormat::Apply(_format, {curCapacity, maxCapacity}, *this, "_format"))
    label->SetText(std::move(*text));
}

void UICapacity::SetActiveState(bool state, const Callback& onComplete) {
  UITweenComponentActivateable* activateable = _activateable.Get();
  if (activateable == nullptr) {
    engine::Log::Warning("UICapacity '{}' cannot show or hide: set its _activateable", GetGameObject().Name());
    return;
  }
  activateable->SetActiveState(state, onComplete);
}

bool UICapacity::IsShown() const {
  const UITweenComponentActivateable* activateable = _activateable.Get();
  // Without the tween component, the object's own active flag is the answer.
  return activateable != nullptr ? activateable->IsShowing() : GetGameObject().ActiveSelf();
}

}  // namespace ToolsAndMechanics::UI
