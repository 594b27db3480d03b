/*
 * Connects the start and end events of a unit's movement and carrying to two boolean animator
 * parameters. Awake subscribes and remembers which components it subscribed to, the events then
 * drive the setters, and OnDestroy unsubscribes from those remembered components. Movement and
 * carrying are independent, so a unit may walk and carry at once, and either component may be
 * missing.
 */
#include "game/villagers/UnitAnimationComponent.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Units::UnitAnimationComponent);

namespace ToolsAndMechanics::Units {

void UnitAnimationComponent::Describe(engine::TypeInfo<UnitAnimationComponent>& t) {
  t.Base<engine::Component>();
  t.Field("_animator", &UnitAnimationComponent::_animator);
  t.Field("_movementComponent", &UnitAnimationComponent::_movementComponent);
  t.Field("_carryComponent", &UnitAnimationComponent::_carryComponent);
  t.Method<&UnitAnimationComponent::StartMoving>("StartMoving");
  t.Method<&UnitAnimationComponent::StopMoving>("StopMoving");
  t.Method<&UnitAnimationComponent::StartCarrying>("StartCarrying");
  t.Method<&UnitAnimationComponent::StopCarrying>("StopCarrying");
}

// The listened references are kept apart from the public fields: if a field is pointed at another
// component later, OnDestroy still finds the one that holds the listeners.
void UnitAnimationComponent::Awake() {
  if (UnitMovementComponent* mover = _movementComponent.Get()) {
    mover->onMovementStart.AddListener(this, &UnitAnimationComponent::StartMoving);
    mover->onMovementEnd.AddListener(this, &UnitAnimationComponent::StopMoving);
    listenedMovement_ = _movementComponent;
  }
  if (UnitCarryComponent* carrier = _carryComponent.Get()) {
    carrier->onCarryStart.AddListener(this, &UnitAnimationComponent::StartCarrying);
    carrier->onCarryEnd.AddListener(this, &UnitAnimationComponent::StopCarrying);
    listenedCarry_ = _carryComponent;
  }
}

// A remembered component that is already gone resolves to null and is skipped. One that lives on
// must drop its listeners here, or its next event would call into a destroyed object.
void UnitAnimationComponent::OnDestroy() {
  // The unit's other parts may outlive this one (removed in the editor, say).
  if (UnitMovementComponent* mover = listenedMovement_.Get()) {
    mover->onMovementStart.RemoveListener(this, &UnitAnimationComponent::StartMoving);
    mover->onMovementEnd.RemoveListener(this, &UnitAnimationComponent::StopMoving);
  }
  if (UnitCarryComponent* carrier = listenedCarry_.Get()) {
    carrier->onCarryStart.RemoveListener(this, &UnitAnimationComponent::StartCarrying);
    carrier->onCarryEnd.RemoveListener(this, &UnitAnimationComponent::StopCarrying);
  }
}

// Sets a lasting state rather than firing a trigger, so repeating the same value changes nothing.
void UnitAnimationComponent::SetMoving(bool state) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(_keyMoving, state);
}

// A unit without an animator carries like one with: there is just no pose to show.
void UnitAnimationComponent::SetCarrying(bool state) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(_keyCarrying, state);
}

}  // namespace ToolsAndMechanics::Units
