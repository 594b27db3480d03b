// Despawn for code that holds a component rather than its scene object: applies
// ExtensionSceneObject::Despawn to the component's object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "services/pool/ExtensionSceneObject.h"

namespace ToolsAndMechanics::ObjectPool {

struct ExtensionComponent {
  static void Despawn(engine::Component& component, bool isDefaultDisable) {
    ExtensionSceneObject::Despawn(component.GetGameObject(), isDefaultDisable);
  }
};

}  // namespace ToolsAndMechanics::ObjectPool
