// Holds the one object a unit carries (a fish part, a coin) at its attach point, and says
// when carrying starts and ends. Driven by the unit behaviours; UnitAnimationComponent
// listens to turn the carry pose on and off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace ToolsAndMechanics::Units {

class UnitCarryComponent : public engine::Component {
 public:
  engine::Event<> onCarryStart;  // carrying after carrying nothing
  engine::Event<> onCarryEnd;    // carrying nothing any more

  engine::Ref<engine::Transform> _rootForCarried;  // the attach point; when unset, the unit itself

  // Snaps `objectTR` to the attach point and parents it there, replacing what was carried
  // (no event then). A missing object is an UnCarry().
  void Carry(engine::Transform* objectTR);
  // Forgets the carried object; it stays parented to the attach point until its next user moves it.
  void UnCarry();
  engine::Transform* CarriedObject() const { return _carriedObject.Get(); }

  static void Describe(engine::TypeInfo<UnitCarryComponent>& t);

 private:
  engine::Ref<engine::Transform> _carriedObject;
};

}  // namespace ToolsAndMechanics::Units
