// A walking enemy that keeps to a beat instead of a den: it walks its waypoints in order,
// rests a moment at each and starts the loop again, so it crosses the tornado's way to the
// yards and the beach at the same places every round. Like the crab, the tornado can
// capture it: its navigation stops, and after a while in the funnel it is flung out,
// leaving the tornado's capacity free. Authored on enemy objects next to a Pickable of type
// Enemy, its movement and carry components and a source zone.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/pickables/IPickable.h"
#include "game/villagers/UnitMovementComponent.h"

class Hurricane;

namespace ToolsAndMechanics::Units {

class UnitBehaviourPatrol : public engine::Component, public IPickable {
 public:
  std::vector<engine::Ref<engine::Transform>> _waypoints;  // the beat, walked in order and looped
  float _restAtWaypoint = 1.5f;                            // s, >= 0: the pause on each waypoint
  engine::Ref<UnitMovementComponent> _mover;  // when unset, the one on the same object
  engine::Ref<::Pickable> _pickableMy;        // when unset, the one on the same object
  float _timeInHurricane = 4.0f;              // s, >= 0: how long the tornado carries it before it is flung out

  // IPickable
  ::Pickable* Pickable() const override { return _pickableMy.Get(); }

  void PickedUp();
  bool IsCaptured() const { return captured_; }
  bool IsResting() const { return restLeft_ > 0.0f; }
  // The waypoint it walks to or rests at.
  std::size_t NextWaypoint() const { return next_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<UnitBehaviourPatrol>& t);

 private:
  void GoNext();
  void WaypointReached();
  void SkipWaypoint();
  void OnPreparation(Hurricane& hurricane);
  void FlingOut();

  engine::Ref<Hurricane> hurricane_;
  std::size_t next_ = 0;
  float restLeft_ = 0.0f;
  bool captured_ = false;
  bool warnedEmpty_ = false;
  float carriedFor_ = 0.0f;
};

}  // namespace ToolsAndMechanics::Units
