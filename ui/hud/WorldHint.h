// A HUD hint pinned over a place in the world ("Fish go here" at the beach, "Grab the
// gold!" over a gold pile): a label that follows the place's screen projection, and, when
// tied to a gold pile, shows only while coins wait on it. Authored on a UI object of a
// level's HUD canvas; it places itself after every frame.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"

class GoldPile;

namespace ToolsAndMechanics::UI {

class WorldHint : public engine::Component {
 public:
  engine::Ref<engine::Transform> _target;    // the place; the hint hides without it
  glm::vec3 _offset{0.0f, 3.0f, 0.0f};       // m above the place
  engine::Ref<engine::GameObject> _visual;   // what shows and hides; a child of this object
  engine::Ref<GoldPile> _goldPile;           // when set: shown only while coins wait on it

  bool IsShown() const;
  void LateUpdate() override;

  static void Describe(engine::TypeInfo<WorldHint>& t) {
    t.Base<engine::Component>();
    t.Field("_target", &WorldHint::_target);
    t.Field("_offset", &WorldHint::_offset);
    t.Field("_visual", &WorldHint::_visual);
    t.Field("_goldPile", &WorldHint::_goldPile);
  }
};

}  // namespace ToolsAndMechanics::UI
