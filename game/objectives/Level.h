// The level scene's own component: for now it carries the play zone, the area the tornado
// and the fish may not leave. One per level scene, authored there; the movement gets it by
// injection, fish find it by searching the scene. The building-site registry joins later.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/TypeRegistry.h"
#include "game/zones/ZoneMono.h"

class Level : public engine::Component {
 public:
  // Missing when the level leaves movement unbounded.
  engine::Ref<ZoneMono<glm::vec3>> PlayZone() const { return _playZone; }
  // For levels built in code (tests, tools); scenes author the field.
  void SetPlayZone(engine::Ref<ZoneMono<glm::vec3>> zone) { _playZone = zone; }

  static void Describe(engine::TypeInfo<Level>& t) {
    t.Base<engine::Component>();
    t.Field("_playZone", &Level::_playZone);
  }

 private:
  engine::Ref<ZoneMono<glm::vec3>> _playZone;
};
