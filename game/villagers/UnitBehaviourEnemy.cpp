/*
 * Runs an enemy's endless round between two targets and its removal once the tornado has taken it.
 * Each leg hands the mover a callback that starts the other leg, so the walk keeps itself going
 * after Start without any polling. The pick-up event sets a captured flag that blocks further
 * legs, and from then on Update counts the time until the enemy is taken out of the tornado and
 * despawned.
 */
#include "game/villagers/UnitBehaviourEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "game/zones/GoldPile.h"
#include "services/pool/ExtensionComponent.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Units::UnitBehaviourEnemy);

namespace ToolsAndMechanics::Units {

void UnitBehaviourEnemy::Describe(engine::TypeInfo<UnitBehaviourEnemy>& t) {
  t.Base<engine::Component>();
  t.Field("_cave", &UnitBehaviourEnemy::_cave);
  t.Field("_goldPile", &UnitBehaviourEnemy::_goldPile);
  t.Field("_mover", &UnitBehaviourEnemy::_mover);
  t.Field("_carrier", &UnitBehaviourEnemy::_carrier);
  t.Field("_pickableMy", &UnitBehaviourEnemy::_pickableMy);
  t.Field("_timeInHurricane", &UnitBehaviourEnemy::_timeInHurricane, engine::NotNegative());
  t.Method<&UnitBehaviourEnemy::PickedUp>("PickedUp");
}

// Empty references are filled from the same object before the subscriptions, which need them. A
// missing Pickable or mover is logged and the rest still works: without a mover the enemy stands
// still, without a Pickable it only walks.
void UnitBehaviourEnemy::Awake() {
  if (IsNull(_mover)) _mover = GetComponent<UnitMovementComponent>();
  if (IsNull(_carrier)) _carrier = GetComponent<UnitCarryComponent>();
  if (IsNull(_pickableMy)) _pickableMy = GetComponent<::Pickable>();
  if (::Pickable* p = _pickableMy.Get()) {
    p->linkedEntity = this;
    p->onPick.AddListener(this, &UnitBehaviourEnemy::PickedUp);
    p->onPreparation.AddListener(this, &UnitBehaviourEnemy::OnPreparation);
  } else {
    engine::Log::Error("UnitBehaviourEnemy on '{}' has no Pickable: add one so the tornado can take it",
                       GetGameObject().Name());
  }
  if (UnitMovementComponent* mover = _mover.Get())
    mover->onTargetUnreachable.AddListener(this, &UnitBehaviourEnemy::TurnBack);
  else
    engine::Log::Error("UnitBehaviourEnemy on '{}' has no UnitMovementComponent: add one so it can walk",
                       GetGameObject().Name());
}

void UnitBehaviourEnemy::OnDestroy() {
  if (::Pickable* p = _pickableMy.Get()) {
    p->onPick.RemoveListener(this, &UnitBehaviourEnemy::PickedUp);
    p->onPreparation.RemoveListener(this, &UnitBehaviourEnemy::OnPreparation);
  }
  if (UnitMovementComponent* mover = _mover.Get())
    mover->onTargetUnreachable.RemoveListener(this, &UnitBehaviourEnemy::TurnBack);
}

void UnitBehaviourEnemy::Start() { GoGoldPile(); }

// ---- wandering ----

void UnitBehaviourEnemy::GoGoldPile() {
  UnitMovementComponent* mover = _mover.Get();
  if (mover == nullptr || captured_) return;
  // Set before MoveTo so that TurnBack knows which leg is under way whenever the mover reports the
  // target unreachable.
  goingToPile_ = true;
  GoldPile* pile = _goldPile.Get();
  mover->MoveTo(pile != nullptr ? &pile->GetTransform() : nullptr,
                UnitMovementComponent::Callback::Bind(this, &UnitBehaviourEnemy::GoCave));
}

void UnitBehaviourEnemy::GoCave() {
  UnitMovementComponent* mover = _mover.Get();
  // Checked in both legs, so an arrival or an unreachable report that comes in after the capture
  // cannot send the enemy walking again.
  if (mover == nullptr || captured_) return;
  goingToPile_ = false;
  mover->MoveTo(_cave.Get(), UnitMovementComponent::Callback::Bind(this, &UnitBehaviourEnemy::GoGoldPile));
}

// The other end of its round is the way out of a walk that cannot end.
void UnitBehaviourEnemy::TurnBack() {
  if (goingToPile_) GoCave();
  else GoGoldPile();
}

// ---- captured ----

void UnitBehaviourEnemy::OnPreparation(Hurricane& hurricane) { hurricane_ = engine::Ref<Hurricane>(&hurricane); }

// The event carries no tornado, so FlingOut relies on the one OnPreparation stored. The clock
// restarts at zero for each capture.
void UnitBehaviourEnemy::PickedUp() {
  captured_ = true;
  carriedFor_ = 0.0f;
  if (UnitMovementComponent* mover = _mover.Get()) mover->SetActive(false);
}

void UnitBehaviourEnemy::Update() {
  if (!captured_) return;
  carriedFor_ += engine::Time::DeltaTime();
  // With 4 s and frames of 0.5 s the eighth update after the capture reaches the limit. A limit of
  // 0 ends the ride on the first update.
  if (carriedFor_ >= _timeInHurricane) FlingOut();
}

// Left in the funnel for good it would hold the tornado's capacity for the rest of the level.
void UnitBehaviourEnemy::FlingOut() {
  // The tornado must let go before the object is despawned, and the reference is cleared only
  // after that call has used it. When the tornado no longer exists, the enemy is simply despawned.
  captured_ = false;
  if (Hurricane* h = hurricane_.Get()) h->RemovePickable(static_cast<IPickable&>(*this));
  hurricane_ = nullptr;
  ObjectPool::ExtensionComponent::Despawn(*this, false);
}

}  // namespace ToolsAndMechanics::Units
