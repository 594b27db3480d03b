#include "ui/hud/UICapacity.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UI::UICapacity);

namespace ToolsAndMechanics::UI {

void UICapacity::UpdateText(int curCapacity, int maxCapacity) {
  engine::ui::Text* label = textField.Get();
  if (label == nullptr) {
    engine::Log::Warning("UICapacity '{}' has no label: set its textField", GetGameObject().Name());
    return;
  }
  if (curCapacity >= maxCapacity) {
    label->SetText(_strFull);
    return;
  }
  try {
    label->SetText(fmt::format(fmt::runtime(_format), curCapacity, maxCapacity));
  } catch (const fmt::format_error& e) {
    engine::Log::Error("UICapacity '{}': _format \"{}\" cannot show two numbers ({}); write it like \"{{0}}/{{1}}\"",
                       GetGameObject().Name(), _format, e.what());
  }
}

void UICapacity::SetActiveState(bool state, const Callback& onComplete) {
  UITweenComponentActivateable* activateable = _activateable.Get();
  if (activateable == nullptr) {
    engine::Log::Warning("UICapacity '{}' cannot show or hide: set its _activateable", GetGameObject().Name());
    return;
  }
  activateable->SetActiveState(state, onComplete);
}

}  // namespace ToolsAndMechanics::UI
