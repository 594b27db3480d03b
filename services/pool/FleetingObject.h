// Despawns its own scene object a set time after every enabling: pooled short-lived
// effects go back to their pool, others are destroyed. Authored on effect prefabs;
// callers may shorten or cancel the remaining life.
#pragma once

#include "engine/scene/TypeRegistry.h"

namespace ToolsAndMechanics::ObjectPool {

class FleetingObject : public engine::Component {
 public:
  float defaultDespawnTime = 5.0f;  // s: life after each enabling; <= 0 despawns on the next tick

  float DespawnTime() const { return defaultDespawnTime; }

  void Despawn();
  // On an active object: replaces the scheduled despawn (time <= 0 despawns now). On an
  // inactive one: becomes the life of this and every later enabling.
  void SetRemainingLifetime(float time);
  void CancelDespawn();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(engine::TypeInfo<FleetingObject>& t) {
    t.Base<engine::Component>();
    t.Field("defaultDespawnTime", &FleetingObject::defaultDespawnTime);
    t.Method<&FleetingObject::Despawn>("Despawn");
  }
};

}  // namespace ToolsAndMechanics::ObjectPool
