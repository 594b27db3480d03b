// Fades the alpha of a UI image's colour between an authored start and finish, keeping its
// red, green and blue. Authored on HUD and window images; run by sequences, groups, UI elements or itself.
#pragma once

#include "engine/ui/Image.h"
#include "tween/AlphaTween.h"

namespace TweenComponents {

struct ImageAlphaAccess {
  static constexpr auto kColor = &engine::ui::Image::color;
  static constexpr std::string_view kTargetField = "TargetImage";  // unset: the Image on this object
  static constexpr std::string_view kWhat = "Image";
  static constexpr std::string_view kFix = "";
};

class ImageAlphaTween final : public AlphaTween<engine::ui::Image, ImageAlphaAccess> {
 public:
  static void Describe(engine::TypeInfo<ImageAlphaTween>& t) { DescribeAlpha(t); }
};

}  // namespace TweenComponents
