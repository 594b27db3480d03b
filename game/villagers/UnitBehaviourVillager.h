// A villager: walks to the nearest lying fish on its beach with a part left, carries the
// part home, swaps it there for a gold coin of the same value and stacks the coin on the
// gold pile, then looks for the next part; with nothing to fetch it waits in its idle
// area. Authored on villager figures next to their movement and carry components.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/villagers/FishAcceptZone.h"
#include "game/villagers/UnitCarryComponent.h"
#include "game/villagers/UnitMovementComponent.h"
#include "services/pool/ObjectPoolController.h"
#include "services/pool/PoolableObjectData.h"

class GoldPile;

namespace ToolsAndMechanics::Units {

class UnitBehaviourVillager : public engine::Component {
 public:
  enum class State { Idle, ToFish, ToHome, ToGoldPile };

  engine::Ref<ObjectPool::ObjectPoolController> poolController;  // injected; where coins come from
  engine::Ref<FishAcceptZone> _fishZone;
  engine::Ref<engine::Transform> _home;
  engine::Ref<GoldPile> _goldPile;
  engine::Ref<engine::Transform> _idleZone;
  engine::Ref<UnitMovementComponent> _mover;  // when unset, the one on the same object
  engine::Ref<UnitCarryComponent> _carrier;   // when unset, the one on the same object
  engine::Ref<ObjectPool::PoolableObjectData> goldPOD;  // the gold coin template

  // The steps of its round.
  void GoForAFish();
  void FishReached();
  void GoHome();
  void HomeReached();
  void GoGoldPile();
  void GoldPileReached();
  void GoIdle();

  // State
  bool IsIdle() const { return isIdle; }
  // Authored without its UnitMovementComponent or UnitCarryComponent: it never sets out.
  bool IsInert() const { return inert_; }
  State CurrentState() const { return state_; }
  const std::shared_ptr<FishAcceptZone::LyingFishData>& FishGoingFor() const { return _fishGoingFor; }
  // Seconds of the trip under way (from claiming a part), 0 while idle.
  float TripSeconds() const { return tripSeconds_; }

  // Lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<UnitBehaviourVillager>& t);

 private:
  void TargetUnreachable();
  void ReleaseClaim();
  bool FishStillLies() const;
  void SwapPartForCoin();
  void DeliverCoin();

  std::shared_ptr<FishAcceptZone::LyingFishData> _fishGoingFor;
  bool isIdle = true;
  State state_ = State::Idle;
  float tripSeconds_ = 0.0f;
  bool inert_ = false;  // lacks its mover or carrier: stays where it stands
  engine::Ref<FishAcceptZone> listenedZone_;
  engine::Ref<UnitMovementComponent> listenedMover_;
  // Bound once: giving a walk its callback then costs nothing.
  UnitMovementComponent::Callback fishReached_, homeReached_, pileReached_;
};

}  // namespace ToolsAndMechanics::Units
