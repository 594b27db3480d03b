/*
 * Snaps an object to the attach point and keeps a reference to it, raising events only when the
 * hands go from empty to full or back.
 */
#include "game/villagers/UnitCarryComponent.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Units::UnitCarryComponent);

namespace ToolsAndMechanics::Units {

void UnitCarryComponent::Describe(engine::TypeInfo<UnitCarryComponent>& t) {
  t.Base<engine::Component>();
  t.Field("_rootForCarried", &UnitCarryComponent::_rootForCarried);
}

void UnitCarryComponent::Carry(engine::Transform* objectTR) {
  if (objectTR == nullptr) {
    UnCarry();
    return;
  }
  const bool wasEmpty = IsNull(_carriedObject);
  engine::Transform& root = IsNotNull(_rootForCarried) ? *_rootForCarried : GetTransform();
  objectTR->SetPositionAndRotation(root.Position(), root.Rotation());
  objectTR->SetParent(&root, true);
  _carriedObject = engine::Ref<engine::Transform>(objectTR);
  if (wasEmpty) onCarryStart.Raise();
}

void UnitCarryComponent::UnCarry() {
  const bool carried = IsNotNull(_carriedObject);
  // Cleared before the event, so a listener asking for CarriedObject() already gets null.
  _carriedObject = nullptr;
  if (carried) onCarryEnd.Raise();
}

}  // namespace ToolsAndMechanics::Units
