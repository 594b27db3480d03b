// Fades the alpha of a text label's colour between an authored start and finish, keeping its
// red, green and blue. Authored on labels; run by sequences, groups, UI elements or itself.
#pragma once

#include "engine/ui/Text.h"
#include "tween/AlphaTween.h"

namespace TweenComponents {

struct TextAlphaAccess {
  static constexpr auto kColor = &engine::ui::Text::color;
  static constexpr std::string_view kTargetField = "TargetText";  // unset: the text label on this object
  static constexpr std::string_view kWhat = "text label";
  static constexpr std::string_view kFix = "Set TargetText or add a Text to the object";
};

class TextAlphaTween final : public AlphaTween<engine::ui::Text, TextAlphaAccess> {
 public:
  static void Describe(engine::TypeInfo<TextAlphaTween>& t) { DescribeAlpha(t); }
};

}  // namespace TweenComponents
