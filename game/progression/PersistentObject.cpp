/*
 * Hands the object to the engine's keep-alive call once, on waking; clearing the flag later does
 * not undo it.
 */
#include "game/progression/PersistentObject.h"

#include "engine/core/Engine.h"

GALE_REGISTER_TYPE(PersistentObject);

void PersistentObject::Awake() {
  if (!_isPersistent) return;
  engine::DontDestroyOnLoad(GetGameObject());
}
