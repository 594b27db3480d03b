// Mirrors a unit's movement and carrying into the animator parameters "IsWalking" and
// "IsCarrying", which the unit's pose (UnitWalkPose) plays. Authored on villager and enemy
// objects next to their movement and carry components; it listens to them from creation.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/villagers/UnitCarryComponent.h"
#include "game/villagers/UnitMovementComponent.h"

namespace ToolsAndMechanics::Units {

class UnitAnimationComponent : public engine::Component {
 public:
  static constexpr const char* _keyMoving = "IsWalking";
  static constexpr const char* _keyCarrying = "IsCarrying";

  engine::Ref<engine::Animator> _animator;                // may be unset: then nothing is shown
  engine::Ref<UnitMovementComponent> _movementComponent;  // optional
  engine::Ref<UnitCarryComponent> _carryComponent;        // optional

  void SetMoving(bool state);
  void StartMoving() { SetMoving(true); }
  void StopMoving() { SetMoving(false); }
  void SetCarrying(bool state);
  void StartCarrying() { SetCarrying(true); }
  void StopCarrying() { SetCarrying(false); }

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<UnitAnimationComponent>& t);

 private:
  engine::Ref<UnitMovementComponent> listenedMovement_;
  engine::Ref<UnitCarryComponent> listenedCarry_;
};

}  // namespace ToolsAndMechanics::Units
