// A world-linked progress bar: a slider shown over a zone while the tornado drains it.
// Created by GamescreenUIController::AssignBar from the HUD's template or a zone's own
// design; trash and self zones set its Value each frame.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "ui/hud/ScreenToWorldLinkable.h"

namespace ToolsAndMechanics::UI {

class ProgressBar : public ScreenToWorldLinkable {
 public:
  // The slider shown; when not authored, the first slider among the children.
  engine::Ref<engine::ui::Slider> _slider;

  // The slider's value, between its minimum and maximum (0–1 as authored); 0 without one.
  float Value() const;
  void SetValue(float value);

  void Awake() override;

  static void Describe(engine::TypeInfo<ProgressBar>& t) {
    t.Base<ScreenToWorldLinkable>();
    t.Field("_slider", &ProgressBar::_slider);
  }
};

}  // namespace ToolsAndMechanics::UI
