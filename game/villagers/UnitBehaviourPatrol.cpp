/*
 * Walks a unit around a list of waypoints in a loop, with an optional rest at each, until the
 * tornado captures it. GoNext is the one place that starts a walk; arrival, the end of a rest, an
 * unreachable target and a lost target each advance the shared index and then lead back to it.
 * Update runs the rest and capture timers and notices a walk that ended without a callback.
 * Capture blocks GoNext, and after the set time the unit leaves the tornado and is despawned.
 */
#include "game/villagers/UnitBehaviourPatrol.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "services/pool/ExtensionComponent.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Units::UnitBehaviourPatrol);

namespace ToolsAndMechanics::Units {

void UnitBehaviourPatrol::Describe(engine::TypeInfo<UnitBehaviourPatrol>& t) {
  t.Base<engine::Component>();
  t.Field("_waypoints", &UnitBehaviourPatrol::_waypoints);
  t.Field("_restAtWaypoint", &UnitBehaviourPatrol::_restAtWaypoint, engine::NotNegative());
  t.Field("_mover", &UnitBehaviourPatrol::_mover);
  t.Field("_pickableMy", &UnitBehaviourPatrol::_pickableMy);
  t.Field("_timeInHurricane", &UnitBehaviourPatrol::_timeInHurricane, engine::NotNegative());
  t.Method<&UnitBehaviourPatrol::PickedUp>("PickedUp");
}

// Filling the empty references comes first because the subscriptions use them. Without a mover
// GoNext does nothing, and without a Pickable the unit patrols but is never told of a capture.
void UnitBehaviourPatrol::Awake() {
  if (IsNull(_mover)) _mover = GetComponent<UnitMovementComponent>();
  if (IsNull(_pickableMy)) _pickableMy = GetComponent<::Pickable>();
  if (::Pickable* p = _pickableMy.Get()) {
    p->linkedEntity = this;
    p->onPick.AddListener(this, &UnitBehaviourPatrol::PickedUp);
    p->onPreparation.AddListener(this, &UnitBehaviourPatrol::OnPreparation);
  } else {
    engine::Log::Error("UnitBehaviourPatrol on '{}' has no Pickable: add one so the tornado can take it",
                       GetGameObject().Name());
  }
  if (UnitMovementComponent* mover = _mover.Get())
    mover->onTargetUnreachable.AddListener(this, &UnitBehaviourPatrol::SkipWaypoint);
  else
    engine::Log::Error("UnitBehaviourPatrol on '{}' has no UnitMovementComponent: add one so it can walk",
                       GetGameObject().Name());
}

void UnitBehaviourPatrol::OnDestroy() {
  if (::Pickable* p = _pickableMy.Get()) {
    p->onPick.RemoveListener(this, &UnitBehaviourPatrol::PickedUp);
    p->onPreparation.RemoveListener(this, &UnitBehaviourPatrol::OnPreparation);
  }
  if (UnitMovementComponent* mover = _mover.Get())
    mover->onTargetUnreachable.RemoveListener(this, &UnitBehaviourPatrol::SkipWaypoint);
}

void UnitBehaviourPatrol::Start() { GoNext(); }

// ---- the beat ----

void UnitBehaviourPatrol::GoNext() {
  UnitMovementComponent* mover = _mover.Get();
  if (mover == nullptr || captured_) return;
  // A destroyed waypoint is stepped over; with none left the unit stands where it is.
  for (std::size_t tried = 0; tried < _waypoints.size(); ++tried) {
    // Wrapping here copes with a list that has become shorter: index 4 in a list of 3 reads entry
    // 1. The loop looks at each entry at most once; with entries 2 and 0 destroyed and the index
    // at 2, it moves on to 0, then 1, and walks there. An empty list skips the loop, so nothing is
    // divided by zero.
    engine::Transform* target = _waypoints[next_ % _waypoints.size()].Get();
    if (target != nullptr) {
      next_ %= _waypoints.size();
      mover->MoveTo(target, UnitMovementComponent::Callback::Bind(this, &UnitBehaviourPatrol::WaypointReached));
      return;
    }
    next_ = (next_ + 1) % _waypoints.size();
  }
  // The flag keeps the warning to a single line and also stops Update from trying again on each
  // frame while the unit stands still.
  if (!warnedEmpty_) {
    warnedEmpty_ = true;
    engine::Log::Warning("UnitBehaviourPatrol on '{}' has no waypoint to walk to: it stands still",
                         GetGameObject().Name());
  }
  mover->Stop();
}

// The index advances before the rest, so the later GoNext heads for the following waypoint: in a
// list of 3, entry 2 is followed by 0. With no rest time the unit walks on within this same call.
void UnitBehaviourPatrol::WaypointReached() {
  if (UnitMovementComponent* mover = _mover.Get()) mover->Stop();
  next_ = _waypoints.empty() ? 0 : (next_ + 1) % _waypoints.size();
  restLeft_ = _restAtWaypoint;
  if (restLeft_ <= 0.0f) GoNext();
}

// A waypoint it cannot reach is left out of this round rather than waited on.
void UnitBehaviourPatrol::SkipWaypoint() {
  if (captured_) return;
  next_ = _waypoints.empty() ? 0 : (next_ + 1) % _waypoints.size();
  GoNext();
}

// ---- captured ----

void UnitBehaviourPatrol::OnPreparation(Hurricane& hurricane) { hurricane_ = engine::Ref<Hurricane>(&hurricane); }

// Clearing the rest along with the capture leaves no old pause behind, and the inactive mover no
// longer steers the unit while it is carried.
void UnitBehaviourPatrol::PickedUp() {
  captured_ = true;
  carriedFor_ = 0.0f;
  restLeft_ = 0.0f;
  if (UnitMovementComponent* mover = _mover.Get()) mover->SetActive(false);
}

void UnitBehaviourPatrol::Update() {
  const float dt = engine::Time::DeltaTime();
  // The order of the cases matters. A captured unit must not run its rest timer, and a resting
  // unit is not walking either, so without the early return below the last check would cut its
  // rest short.
  if (captured_) {
    carriedFor_ += dt;
    if (carriedFor_ >= _timeInHurricane) FlingOut();
    return;
  }
  if (restLeft_ > 0.0f) {
    restLeft_ -= dt;
    if (restLeft_ <= 0.0f) {
      restLeft_ = 0.0f;
      GoNext();
    }
    return;
  }
  // The waypoint it walked to was destroyed under it: on to the next one.
  if (UnitMovementComponent* mover = _mover.Get(); mover != nullptr && !mover->IsWalking() && !warnedEmpty_) {
    next_ = _waypoints.empty() ? 0 : (next_ + 1) % _waypoints.size();
    GoNext();
  }
}

// Left in the funnel for good it would hold the tornado's capacity for the rest of the level.
void UnitBehaviourPatrol::FlingOut() {
  // Releasing the tornado's hold needs the stored reference, so that is cleared afterwards, and
  // the despawn comes last because it puts this very object away.
  captured_ = false;
  if (Hurricane* h = hurricane_.Get()) h->RemovePickable(static_cast<IPickable&>(*this));
  hurricane_ = nullptr;
  ObjectPool::ExtensionComponent::Despawn(*this, false);
}

}  // namespace ToolsAndMechanics::Units
