// A walking enemy (a crab, say) that wanders between its cave and the gold pile until the
// tornado captures it: then its navigation stops, and after a while in the funnel it is
// flung out, leaving the tornado's capacity free again. Authored on enemy objects next to
// a Pickable of type Enemy, its movement and carry components and a source zone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/pickables/IPickable.h"
#include "game/villagers/UnitCarryComponent.h"
#include "game/villagers/UnitMovementComponent.h"

class GoldPile;
class Hurricane;

namespace ToolsAndMechanics::Units {

class UnitBehaviourEnemy : public engine::Component, public IPickable {
 public:
  engine::Ref<engine::Transform> _cave;
  engine::Ref<GoldPile> _goldPile;
  engine::Ref<UnitMovementComponent> _mover;  // when unset, the one on the same object
  engine::Ref<UnitCarryComponent> _carrier;   // when unset, the one on the same object
  engine::Ref<::Pickable> _pickableMy;        // when unset, the one on the same object
  float _timeInHurricane = 4.0f;              // s, > 0: how long the tornado carries it before it is flung out

  // IPickable
  ::Pickable* Pickable() const override { return _pickableMy.Get(); }

  void PickedUp();
  bool IsCaptured() const { return captured_; }

  // The wander: to the pile, back to the cave, and again.
  void GoGoldPile();
  void GoCave();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<UnitBehaviourEnemy>& t);

 private:
  void OnPreparation(Hurricane& hurricane);
  void TurnBack();
  void FlingOut();

  engine::Ref<Hurricane> hurricane_;
  bool captured_ = false;
  bool goingToPile_ = false;
  float carriedFor_ = 0.0f;
};

}  // namespace ToolsAndMechanics::Units
