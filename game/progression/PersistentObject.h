// The persistence marker: keeps its scene object (its root) alive across scene loads when
// _isPersistent is set. Authored on the long-lived objects of the start scene (the level
// manager, the player's resources, the upgrade system); acts once, when it wakes.
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class PersistentObject : public engine::Component {
 public:
  bool _isPersistent = true;

  void Awake() override;

  static void Describe(engine::TypeInfo<PersistentObject>& t) {
    t.Base<engine::Component>();
    t.Field("_isPersistent", &PersistentObject::_isPersistent);
  }
};
