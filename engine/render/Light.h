// The sun: one directional light shining along its transform's +z, with its colour,
// strength and shadows. Authored once per scene; the frame renderer uses the first enabled
// one (without any, a default sun from high behind the camera's left shoulder lights the scene).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceList.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Light final : public Component {
 public:
  Color color{1.0f, 0.97f, 0.9f, 1.0f};
  float intensity = 0.8f;        // 0–4, multiplies the colour
  bool shadows = true;
  float shadowStrength = 0.55f;  // 0–1, how dark a full shadow is
  float shadowDistance = 70.0f;  // m from the camera that shadows reach

  static Light* Main();  // the first enabled light, or nullptr

  static void Describe(TypeInfo<Light>& t) {
    t.Base<Component>();
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("shadows", &Light::shadows);
    t.Field("shadowStrength", &Light::shadowStrength);
    t.Field("shadowDistance", &Light::shadowDistance);
  }

 private:
  InstanceList<Light>::Member listed_{this};  // for the frame renderer's walk
};

}  // namespace engine
