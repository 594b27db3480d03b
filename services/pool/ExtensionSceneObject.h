// The one way the game ends the life of a scene object that may or may not be pooled:
// pooled objects go back to their pool, others are deactivated or destroyed. Called by
// trash, fish, villagers, zones, the HUD and FleetingObject.
#pragma once

#include "engine/core/GameObject.h"

namespace ToolsAndMechanics::ObjectPool {

struct ExtensionSceneObject {
  // isDefaultDisable chooses, for an object no pool made, between deactivating it (true)
  // and destroying it at the end of the frame (false).
  static void Despawn(engine::GameObject& target, bool isDefaultDisable);
};

}  // namespace ToolsAndMechanics::ObjectPool
