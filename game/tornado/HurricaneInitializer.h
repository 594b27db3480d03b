// Starts the tornado of a scene that has no level start-up of its own (test levels,
// benchmark scenes): initialises it before the first frame, as the level start-up does in
// the game's level scenes. Authored next to the tornado.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"

class Hurricane;

class HurricaneInitializer : public engine::Component {
 public:
  engine::Ref<Hurricane> _hurricane;  // when unset, the Hurricane on the same object

  void Start() override;

  static void Describe(engine::TypeInfo<HurricaneInitializer>& t);
};
