// Fades the alpha of a sprite renderer's colour between an authored start and finish, keeping
// its red, green and blue. Authored on world markers and icons; run by sequences, groups or itself.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "tween/AlphaTween.h"

namespace TweenComponents {

struct SpriteAlphaAccess {
  static constexpr auto kColor = &engine::SpriteRenderer::color;
  static constexpr std::string_view kTargetField = "TargetSprite";  // unset: the sprite renderer on this object
  static constexpr std::string_view kWhat = "sprite renderer";
  static constexpr std::string_view kFix = "Set TargetSprite or add a SpriteRenderer to the object";
};

class SpriteAlphaTween final : public AlphaTween<engine::SpriteRenderer, SpriteAlphaAccess> {
 public:
  static void Describe(engine::TypeInfo<SpriteAlphaTween>& t) { DescribeAlpha(t); }
};

}  // namespace TweenComponents
