// Base of every world-linked HUD indicator (progress bars, lock badges, the capacity
// counter): follows a world transform plus an offset and places itself at that point's
// screen projection. GamescreenUIController creates indicators from templates, links them
// and calls UpdatePosition after every frame; derived widgets add what they show.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistry.h"

namespace ToolsAndMechanics::UI {

class ScreenToWorldLinkable : public engine::Component {
 public:
  // Whether the indicator's own active state follows its target's visibility.
  bool isStateLinked = true;

  // Linking
  // A missing target removes the indicator itself; otherwise it is placed at once.
  virtual void Link(engine::Transform* target, const glm::vec3& offset);
  void Link(engine::GameObject* target, const glm::vec3& offset);
  void Link(engine::Component* target, const glm::vec3& offset);

  // Placement
  // Writes the screen projection of target + offset (x, y in pixels, z the depth in m)
  // as this object's world position; nothing without a target or a camera.
  virtual void UpdatePosition();
  // The camera projections go through: the cached one, else the scene's main camera.
  engine::Camera* Cam();

  engine::Ref<engine::Transform> Target() const { return _target; }
  const glm::vec3& Offset() const { return _offset; }

  static void Describe(engine::TypeInfo<ScreenToWorldLinkable>& t) {
    t.Base<engine::Component>();
    t.Field("isStateLinked", &ScreenToWorldLinkable::isStateLinked);
  }

 private:
  engine::Ref<engine::Transform> _target;
  glm::vec3 _offset{0.0f};  // world units, added to the target's position
  engine::Ref<engine::Camera> _cam;
};

}  // namespace ToolsAndMechanics::UI
