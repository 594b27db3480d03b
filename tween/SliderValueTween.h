// Moves a slider's value between an authored start and finish, within the slider's range
// (its listeners hear every step). Authored on HUD bars; run by sequences, groups, UI
// elements or itself when enabled.
#pragma once

#include "engine/ui/Slider.h"
#include "tween/FloatValueTween.h"

namespace TweenComponents {

class SliderValueTween final
    : public FloatValueTween<engine::ui::Slider, &engine::ui::Slider::Value, &engine::ui::Slider::SetValue> {
 public:
  // An unset Slider is the slider on this object.
  static void Describe(engine::TypeInfo<SliderValueTween>& t) { DescribeValue(t, "SetCurrentAsFinishValue", "Slider"); }

 protected:
  // Its own line, older than the family's, as its authors know it.
  void ReportMissing() const override;
};

}  // namespace TweenComponents
