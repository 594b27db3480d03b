// Once the level's tutorials are over, keeps the tornado's objective arrow on the nearest
// unfinished objective (a trash zone or a switched-on building site) while that objective
// is off the screen, so the player always knows where to go next. Authored next to the
// tutorials in a level scene; it looks again a few times a second.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/tornado/Hurricane.h"
#include "game/tornado/ObjectivePointer.h"

namespace ToolsAndMechanics::Tutorial {

class ObjectiveGuide : public engine::Component {
 public:
  float _interval = 0.25f;  // s between looks, > 0

  // The objective the arrow shows now, if the guide set it.
  const engine::Component* Guiding() const { return guiding_.Get(); }
  void Look();
  void Update() override;

  static void Describe(engine::TypeInfo<ObjectiveGuide>& t) {
    t.Base<engine::Component>();
    t.Field("_interval", &ObjectiveGuide::_interval);
  }

 private:
  static bool TutorialsLeft();
  engine::Component* NearestUnfinished(const glm::vec3& from) const;

  engine::Ref<Hurricane> hurricane_;
  engine::Ref<ObjectivePointer> pointer_;
  engine::Ref<engine::Component> guiding_;
  float untilLook_ = 0.0f;
};

}  // namespace ToolsAndMechanics::Tutorial
