// Fills a UI image part-way, animating its fill amount (0–1) between an authored start and
// finish. Authored on progress bars and cooldown rings; run by sequences, groups, UI
// elements or itself.
#pragma once

#include "engine/ui/Image.h"
#include "tween/FloatValueTween.h"

namespace TweenComponents {

class ImageFillAmountTween final
    : public FloatValueTween<engine::ui::Image, &engine::ui::Image::FillAmount, &engine::ui::Image::SetFillAmount> {
 public:
  static void Describe(engine::TypeInfo<ImageFillAmountTween>& t) {
    DescribeValue(t, "SetCurrentFillAsFinishValue", "TargetImage");  // unset target: the Image on this object
  }

 protected:
  void ReportMissing() const override { ReportMissingTarget("Image"); }
};

}  // namespace TweenComponents
