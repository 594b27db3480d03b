/*
 * Turns the screen size into pixels per canvas unit, falling back to 1 when the settings or the
 * screen give no usable ratio.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

GALE_REGISTER_TYPE(engine::ui::CanvasScaler);

namespace engine::ui {

float CanvasScaler::Refuse(const char* fix) const {
  if (!warned_) Log::Warning("CanvasScaler on '{}' cannot scale: {}; drawing at scale 1", GetGameObject().Name(), fix);
  warned_ = true;
  return 1.0f;
}

float CanvasScaler::ScaleFactor(const glm::vec2& screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    if (scaleFactor > 0.0f) return scaleFactor;
    return Refuse("set scaleFactor above 0");
  }
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
    return Refuse("set referenceResolution above 0 on both axes");
  }
  // A screen without area is no authoring mistake, so it gets no warning, but its logarithm would
  // not be finite.
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
  // Blending the logarithms keeps a half-way match fair: twice as wide and half as tall is 1.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screenSize.x / referenceResolution.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution.y);
  // For 1080 x 2400 against 1080 x 1920 the ratios are 1 and 1.25: match 0 gives 1, match 1 gives
  // 1.25 and 0.5 gives about 1.118.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine::ui
