/*
 * Settles once, at start, which tornado to initialise: the authored reference first, then the one
 * on this object. If neither exists it logs an error and leaves the scene without an initialised
 * tornado.
 */
#include "game/tornado/HurricaneInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tornado/Hurricane.h"

GALE_REGISTER_TYPE(HurricaneInitializer);

void HurricaneInitializer::Describe(engine::TypeInfo<HurricaneInitializer>& t) {
  t.Base<engine::Component>();
  t.Field("_hurricane", &HurricaneInitializer::_hurricane);
}

void HurricaneInitializer::Start() {
  if (IsNull(_hurricane)) _hurricane = GetComponent<Hurricane>();
  if (IsNull(_hurricane)) {
    engine::Log::Error("HurricaneInitializer on '{}' finds no Hurricane: set _hurricane or put it on the tornado",
                       GetGameObject().Name());
    return;
  }
  _hurricane->Initialize();
}
