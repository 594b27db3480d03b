// Walks a unit (villager, enemy) to a target transform with its NavMeshAgent and calls
// back once the target is in reach, by distance or by trigger contact with the target.
// Driven by the unit behaviours, which decide where to go; a walk that cannot end (no
// walkable way to the target, or no headway) is logged once and reported, never waited on.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/TypeRegistry.h"

namespace ToolsAndMechanics::Units {

class UnitMovementComponent : public engine::Component {
 public:
  using Callback = engine::Delegate<>;

  // Seconds without getting 0.25 m nearer before a walk counts as stuck.
  static constexpr float kStuckSeconds = 6.0f;
  // Seconds standing at the end of its path, short of the target, before it gives up.
  static constexpr float kStandSeconds = 0.5f;

  engine::Event<> onMovementStart;      // a standing unit got a target
  engine::Event<> onMovementEnd;        // a walking unit stopped
  engine::Event<> onTargetUnreachable;  // the walk to the current target cannot end (after its warning)

  float _reachOffset = 1.0f;              // m, > 0: arrival distance to the target's pivot
  engine::Ref<engine::NavMeshAgent> _agent;  // when unset, the agent on the same object

  // Walking
  // Goes to `target`; onReached (may be empty) runs on arrival and is expected to give a
  // new target or Stop(). A missing target is a Stop().
  void MoveTo(engine::Transform* target, Callback onReached = {});
  void Stop();
  // Acts as if the target had been reached.
  void TargetReached();
  // Enables or disables the agent; a disabled unit no longer arrives by trigger contact.
  void SetActive(bool state);

  // State
  engine::Ref<engine::Transform> Target() const { return _target; }
  bool IsWalking() const { return IsNotNull(_target); }
  bool IsActive() const { return isActive; }
  // Seconds since the current target was given; 0 while standing.
  float WalkSeconds() const { return walkSeconds_; }
  // Why the last walk was given up ("" when none was).
  const std::string& UnreachableReason() const { return unreachableReason_; }

  // Lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<UnitMovementComponent>& t);

 private:
  glm::vec3 DestinationFor(const engine::Transform& target) const;
  bool InReach() const;
  void WatchHeadway();
  void GiveUp(std::string reason);

  engine::Ref<engine::Transform> _target;
  Callback _onTargetReached;
  bool isActive = false;

  // The walk's watch: how near it got, since when, and whether it was given up.
  float walkSeconds_ = 0.0f;
  float bestDistance_ = 0.0f;
  float sinceHeadway_ = 0.0f;
  float standing_ = 0.0f;
  bool gaveUp_ = false;
  std::string unreachableReason_;
  engine::Ref<engine::Transform> warnedTarget_;
};

}  // namespace ToolsAndMechanics::Units
