#include "ui/hud/ProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UI::ProgressBar);

namespace ToolsAndMechanics::UI {

void ProgressBar::Awake() {
  if (IsNotNull(_slider)) return;
  _slider = GetGameObject().GetComponentInChildren<engine::ui::Slider>(true);
  if (IsNull(_slider))
    engine::Log::Warning("ProgressBar '{}' has no slider: add an engine::ui::Slider below it or set _slider",
                         GetGameObject().Name());
}

float ProgressBar::Value() const {
  const engine::ui::Slider* slider = _slider.Get();
  return slider != nullptr ? slider->Value() : 0.0f;
}

void ProgressBar::SetValue(float value) {
  if (engine::ui::Slider* slider = _slider.Get()) slider->SetValue(value);
}

}  // namespace ToolsAndMechanics::UI
