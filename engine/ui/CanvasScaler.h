// How big a canvas unit is on the screen. With ScaleWithScreenSize the UI is authored for a
// reference resolution (portrait 1080 × 1920) and scaled to the real screen, matching its
// width, its height or a blend of both (in log space, as common engines do). Authored next
// to a Canvas; the Canvas reads ScaleFactor() whenever it fits itself to the screen.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler final : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;                         // screen px per canvas unit with ConstantPixelSize, > 0
  glm::vec2 referenceResolution{1080.0f, 1920.0f};  // canvas units, > 0
  float matchWidthOrHeight = 0.5f;                  // 0 = match width, 1 = match height

  // Screen pixels per canvas unit on a screen of this size.
  float ScaleFactor(const glm::vec2& screenSize) const;

  static void Describe(TypeInfo<CanvasScaler>& t) {
    t.Base<Component>();
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  }

 private:
  float Refuse(const char* fix) const;
  mutable bool warned_ = false;  // the canvas asks every frame: say it once
};

}  // namespace engine::ui
