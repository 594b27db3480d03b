/*
 * Finds the scene's settings by walking the instance list on each call, with nothing cached.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

GALE_REGISTER_TYPE(engine::RenderSettings);

namespace engine {

RenderSettings* RenderSettings::Main() {
  for (RenderSettings* s : InstanceList<RenderSettings>::All())
    if (s->IsActiveAndEnabled()) return s;
  return nullptr;
}

}  // namespace engine
