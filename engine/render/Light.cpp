/*
 * Scans the listed lights and returns the first active, enabled one, or null.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"

GALE_REGISTER_TYPE(engine::Light);

namespace engine {

Light* Light::Main() {
  for (Light* light : InstanceList<Light>::All())
    if (light->IsActiveAndEnabled()) return light;
  return nullptr;
}

}  // namespace engine
