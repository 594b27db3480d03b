/*
 * Enabling schedules Despawn by its registered name and disabling cancels it, so an instance idle
 * in its pool carries no old timer into its next use.
 */
#include "services/pool/FleetingObject.h"

#include "engine/core/GameObject.h"
#include "engine/scene/DelayedCalls.h"
#include "services/pool/ExtensionSceneObject.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::ObjectPool::FleetingObject);

namespace ToolsAndMechanics::ObjectPool {

void FleetingObject::OnEnable() { engine::Invoke(*this, "Despawn", defaultDespawnTime); }

void FleetingObject::OnDisable() { CancelDespawn(); }

void FleetingObject::CancelDespawn() { engine::CancelInvoke(*this); }

void FleetingObject::Despawn() { ExtensionSceneObject::Despawn(GetGameObject(), false); }

void FleetingObject::SetRemainingLifetime(float time) {
  if (!GetGameObject().ActiveInHierarchy()) {
    defaultDespawnTime = time;
    return;
  }
  // Otherwise the earlier call would stay scheduled beside the new one, for example at 5 s and 2
  // s.
  CancelDespawn();
  if (time > 0.0f) {
    engine::Invoke(*this, "Despawn", time);
    return;
  }
  Despawn();
}

}  // namespace ToolsAndMechanics::ObjectPool
