#include "game/villagers/UnitMovementComponent.h"

#include <limits>
#include <utility>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Units::UnitMovementComponent);

namespace ToolsAndMechanics::Units {
namespace {

constexpr float kHeadway = 0.25f;        // m nearer that counts as getting on
constexpr float kEndSlack = 0.1f;        // m past the stopping distance that still counts as the path's end
constexpr float kStandingSpeed = 0.1f;   // m/s: slower than this the unit stands
constexpr float kFarSnap = 3.0f;         // m: how far off the mesh a destination is still looked for

}  // namespace

void UnitMovementComponent::Describe(engine::TypeInfo<UnitMovementComponent>& t) {
  t.Base<engine::Component>();
  t.Field("_reachOffset", &UnitMovementComponent::_reachOffset, engine::NotNegative());
  t.Field("_agent", &UnitMovementComponent::_agent);
  t.Method<&UnitMovementComponent::TargetReached>("TargetReached");
  t.Method<&UnitMovementComponent::Stop>("Stop");
}

void UnitMovementComponent::Awake() {
  if (IsNull(_agent)) _agent = GetComponent<engine::NavMeshAgent>();
}

void UnitMovementComponent::Start() { isActive = true; }

// ---- walking ----

glm::vec3 UnitMovementComponent::DestinationFor(const engine::Transform& target) const {
  const auto* collider = target.GetGameObject().GetComponentInChildren<engine::Collider>();
  if (collider == nullptr || !engine::Physics::LayersCollide(GetGameObject().Layer(), collider->Layer()))
    return target.Position();
  return collider->ClosestPoint(GetTransform().Position());
}

void UnitMovementComponent::MoveTo(engine::Transform* target, Callback onReached) {
  if (target == nullptr) {
    Stop();
    return;
  }
  const bool wasStanding = IsNull(_target);
  _target = engine::Ref<engine::Transform>(target);
  _onTargetReached = std::move(onReached);
  walkSeconds_ = 0.0f;
  bestDistance_ = std::numeric_limits<float>::infinity();
  sinceHeadway_ = 0.0f;
  standing_ = 0.0f;
  gaveUp_ = false;

  if (engine::NavMeshAgent* agent = _agent.Get()) {
    const glm::vec3 destination = DestinationFor(*target);
    if (!agent->SetDestination(destination)) {
      // A target a little off the walkable ground is approached as near as it goes; one
      // far off leaves the unit with no destination rather than the last one.
      const auto near = engine::NavMesh::SamplePosition(destination, kFarSnap);
      if (!near || !agent->SetDestination(*near)) agent->ResetPath();
    }
    agent->SetIsStopped(false);
  }
  if (wasStanding) onMovementStart.Raise();
}

void UnitMovementComponent::Stop() {
  const bool hadTarget = IsNotNull(_target);
  _target = nullptr;
  _onTargetReached = {};
  walkSeconds_ = 0.0f;
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetIsStopped(true);
  if (hadTarget) onMovementEnd.Raise();
}

void UnitMovementComponent::TargetReached() {
  if (_onTargetReached.IsEmpty()) {
    Stop();
    return;
  }
  // A copy: the callback usually replaces itself with the next one.
  const Callback reached = _onTargetReached;
  reached.Invoke();
}

void UnitMovementComponent::SetActive(bool state) {
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(state);
  isActive = state;
}

// ---- arrival ----

bool UnitMovementComponent::InReach() const {
  return glm::distance(GetTransform().Position(), _target->Position()) < _reachOffset;
}

void UnitMovementComponent::Update() {
  if (IsNull(_target)) return;
  walkSeconds_ += engine::Time::DeltaTime();
  if (InReach()) {
    TargetReached();
    return;
  }
  WatchHeadway();
}

void UnitMovementComponent::OnTriggerEnter(engine::Collider& other) {
  if (!isActive || IsNull(_target)) return;
  if (other.GetTransform().IsChildOf(*_target)) TargetReached();
}

// ---- walks that cannot end ----

void UnitMovementComponent::WatchHeadway() {
  if (gaveUp_) return;
  const engine::NavMeshAgent* agent = _agent.Get();
  if (agent == nullptr) {
    GiveUp("it has no NavMeshAgent to walk with");
    return;
  }
  // Switched off (carried away, say): nothing to watch. No mesh yet: the walk waits for it.
  if (!agent->IsActiveAndEnabled() || !engine::NavMesh::HasMesh()) return;
  if (!agent->IsOnNavMesh()) {
    GiveUp("it stands off the walkable ground");
    return;
  }
  if (!agent->HasDestination()) {
    GiveUp("no walkable point lies near it");
    return;
  }
  if (agent->PathPending()) return;
  const float left = agent->RemainingDistance();
  const float dt = engine::Time::DeltaTime();
  const bool atEnd = left <= agent->stoppingDistance + kEndSlack && glm::length(agent->Velocity()) < kStandingSpeed;
  standing_ = atEnd ? standing_ + dt : 0.0f;
  if (standing_ >= kStandSeconds) {
    GiveUp(fmt::format("the walkable ground ends {:.1f} m from it",
                       glm::distance(GetTransform().Position(), _target->Position())));
    return;
  }
  if (left < bestDistance_ - kHeadway) {
    bestDistance_ = left;
    sinceHeadway_ = 0.0f;
    return;
  }
  sinceHeadway_ += dt;
  if (sinceHeadway_ >= kStuckSeconds) GiveUp(fmt::format("it has got no nearer for {:.0f} s", kStuckSeconds));
}

void UnitMovementComponent::GiveUp(std::string reason) {
  gaveUp_ = true;
  unreachableReason_ = std::move(reason);
  if (warnedTarget_ != _target) {
    warnedTarget_ = _target;
    engine::Log::Warning(
        "Unit '{}' cannot reach '{}': {}. Put the target on the island's walkable ground or clear the way to it",
        GetGameObject().Name(), _target->GetGameObject().Name(), unreachableReason_);
  }
  onTargetUnreachable.Raise();
}

}  // namespace ToolsAndMechanics::Units
