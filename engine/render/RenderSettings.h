// Scene-wide look: the ambient light (sky above, ground below), distance fog and the tint
// of highlighted layers (e.g. objects being carried stand out from the world). Authored
// once per scene on any object; the frame renderer uses the first enabled one, defaults otherwise.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Layers.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class RenderSettings final : public Component {
 public:
  Color ambientSky{0.50f, 0.56f, 0.64f, 1.0f};     // ambient from above
  Color ambientGround{0.34f, 0.31f, 0.27f, 1.0f};  // ambient from below
  Color fogColor{0.70f, 0.85f, 0.95f, 1.0f};
  float fogStart = 60.0f;   // m from the camera where fog begins
  float fogEnd = 260.0f;    // m where it is complete; <= fogStart turns fog off
  LayerMask tintedLayers{0};                    // layers drawn with the tint below
  Color layerTint{1.0f, 0.95f, 0.75f, 1.0f};   // multiplies their colour
  float layerGlow = 0.25f;  // 0–1, rim light added to tinted layers

  static RenderSettings* Main();  // the first enabled one, or nullptr

  static void Describe(TypeInfo<RenderSettings>& t) {
    t.Base<Component>();
    t.Field("ambientSky", &RenderSettings::ambientSky);
    t.Field("ambientGround", &RenderSettings::ambientGround);
    t.Field("fogColor", &RenderSettings::fogColor);
    t.Field("fogStart", &RenderSettings::fogStart);
    t.Field("fogEnd", &RenderSettings::fogEnd);
    t.Field("tintedLayers", &RenderSettings::tintedLayers);
    t.Field("layerTint", &RenderSettings::layerTint);
    t.Field("layerGlow", &RenderSettings::layerGlow);
  }

 private:
  InstanceList<RenderSettings>::Member listed_{this};  // for the frame renderer's walk
};

}  // namespace engine
