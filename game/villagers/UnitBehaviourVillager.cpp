/*
 * Runs the round as a chain of walks: each leg sets state_ and gives the mover a bound callback,
 * and that callback starts the next leg. isIdle is the gate: GoForAFish() acts only while it is
 * true, so a newly placed fish and the end of a round can both call it. The claim on a part sits
 * in _fishGoingFor until ReleaseClaim() gives it back or FishReached() passes it to the zone. From
 * then on the load is known only to the carrier, which the swap and the delivery ask for it.
 */
#include "game/villagers/UnitBehaviourVillager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/pickables/FishPart.h"
#include "game/pickables/Gold.h"
#include "game/villagers/VillagerTally.h"
#include "game/zones/GoldPile.h"
#include "services/pool/ExtensionComponent.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Units::UnitBehaviourVillager);

namespace ToolsAndMechanics::Units {

void UnitBehaviourVillager::Describe(engine::TypeInfo<UnitBehaviourVillager>& t) {
  t.Base<engine::Component>();
  t.Inject("poolController", &UnitBehaviourVillager::poolController);
  t.Field("_fishZone", &UnitBehaviourVillager::_fishZone);
  t.Field("_home", &UnitBehaviourVillager::_home);
  t.Field("_goldPile", &UnitBehaviourVillager::_goldPile);
  t.Field("_idleZone", &UnitBehaviourVillager::_idleZone);
  t.Field("_mover", &UnitBehaviourVillager::_mover);
  t.Field("_carrier", &UnitBehaviourVillager::_carrier);
  t.Field("goldPOD", &UnitBehaviourVillager::goldPOD);
  t.Method<&UnitBehaviourVillager::GoForAFish>("GoForAFish");
  t.Method<&UnitBehaviourVillager::GoIdle>("GoIdle");
}

// ---- lifecycle ----

void UnitBehaviourVillager::Awake() {
  if (IsNull(_mover)) _mover = GetComponent<UnitMovementComponent>();
  if (IsNull(_carrier)) _carrier = GetComponent<UnitCarryComponent>();
  fishReached_ = UnitMovementComponent::Callback::Bind(this, &UnitBehaviourVillager::FishReached);
  homeReached_ = UnitMovementComponent::Callback::Bind(this, &UnitBehaviourVillager::HomeReached);
  pileReached_ = UnitMovementComponent::Callback::Bind(this, &UnitBehaviourVillager::GoldPileReached);
  const std::string& name = GetGameObject().Name();
  // Without legs or hands a round could not end: it would claim a part and never take it.
  if (IsNull(_mover) || IsNull(_carrier)) {
    inert_ = true;
    engine::Log::Warning("Villager '{}' lacks its {}: add it next to the villager; until then it stays idle", name,
                         IsNull(_mover) && IsNull(_carrier) ? "UnitMovementComponent and UnitCarryComponent"
                         : IsNull(_mover)                   ? "UnitMovementComponent"
                                                            : "UnitCarryComponent");
    // Leaves before any subscription, so listenedZone_ and listenedMover_ stay unset and
    // OnDestroy() has nothing to detach from.
    return;
  }
  if (FishAcceptZone* zone = _fishZone.Get()) {
    zone->onFishPlaced.AddListener(this, &UnitBehaviourVillager::GoForAFish);
    // _fishZone is a public field and may change later; OnDestroy() must detach from the zone that
    // was listened to.
    listenedZone_ = _fishZone;
  } else {
    engine::Log::Warning("Villager '{}' has no _fishZone: set the beach it fetches fish from", name);
  }
  // Names only the first one missing, in this order, so a second warning may appear once the first
  // is set.
  if (IsNull(_home) || IsNull(_goldPile) || IsNull(_idleZone))
    engine::Log::Warning("Villager '{}' has no {}: set it, or the villager cannot finish its round", name,
                         IsNull(_home) ? "_home" : IsNull(_goldPile) ? "_goldPile" : "_idleZone");
  _mover->onTargetUnreachable.AddListener(this, &UnitBehaviourVillager::TargetUnreachable);
  listenedMover_ = _mover;
}

void UnitBehaviourVillager::Start() { GoForAFish(); }

void UnitBehaviourVillager::Update() {
  if (isIdle) return;
  tripSeconds_ += engine::Time::DeltaTime();
  // Its fish went from the beach while it walked there: nothing is left to fetch.
  if (state_ == State::ToFish && !FishStillLies()) {
    // Must come before the new search, which overwrites _fishGoingFor and would leave the old
    // claim standing.
    ReleaseClaim();
    // Without this GoForAFish() would return at its first line.
    isIdle = true;
    GoForAFish();
  }
}

void UnitBehaviourVillager::OnDestroy() {
  // A claim left behind would keep its fish's last part from ever being taken.
  ReleaseClaim();
  if (FishAcceptZone* zone = listenedZone_.Get())
    zone->onFishPlaced.RemoveListener(this, &UnitBehaviourVillager::GoForAFish);
  if (UnitMovementComponent* mover = listenedMover_.Get())
    mover->onTargetUnreachable.RemoveListener(this, &UnitBehaviourVillager::TargetUnreachable);
}

// ---- the round ----

void UnitBehaviourVillager::GoForAFish() {
  // A fish placed in the middle of a round is ignored here, since the round's end searches again
  // by itself. A villager still walking to its idle zone counts as idle and turns round at once.
  if (!isIdle || inert_) return;
  FishAcceptZone* zone = _fishZone.Get();
  std::shared_ptr<FishAcceptZone::LyingFishData> entry =
      zone != nullptr ? zone->GetFreeLyingFish(GetTransform()) : nullptr;
  // The claim can fail even after a fish was found; both cases end in waiting.
  if (entry == nullptr || !zone->ClaimPart(entry)) {
    GoIdle();
    return;
  }
  _fishGoingFor = std::move(entry);
  isIdle = false;
  state_ = State::ToFish;
  tripSeconds_ = 0.0f;
  _mover->MoveTo(_fishGoingFor->point.Get(), fishReached_);
}

// Can also be called by name, even on an inert villager, hence the check on the mover. The walk
// has no callback, so the mover simply stops on arrival; without an _idleZone it stops where it
// stands.
void UnitBehaviourVillager::GoIdle() {
  ReleaseClaim();
  isIdle = true;
  state_ = State::Idle;
  tripSeconds_ = 0.0f;
  if (UnitMovementComponent* mover = _mover.Get()) mover->MoveTo(_idleZone.Get());
}

void UnitBehaviourVillager::FishReached() {
  // Empties the member first, so that the ReleaseClaim() inside GoIdle() finds nothing and does
  // not give back a claim already passed to SpawnPartFrom().
  const std::shared_ptr<FishAcceptZone::LyingFishData> entry = std::move(_fishGoingFor);
  _fishGoingFor = nullptr;
  FishAcceptZone* zone = entry != nullptr ? entry->zone.Get() : nullptr;
  FishPart* part = zone != nullptr ? zone->SpawnPartFrom(entry) : nullptr;
  if (part == nullptr) {
    // The fish is gone (or hands out no parts): nothing to carry, wait for the next one.
    GoIdle();
    return;
  }
  // Attached first and switched on second, so the switch happens at the attach point.
  _carrier->Carry(&part->GetTransform());
  part->GetGameObject().SetActive(true);
  GoHome();
}

void UnitBehaviourVillager::GoHome() {
  // TargetUnreachable() picks the way out by this state, so it has to match the walk under way.
  state_ = State::ToHome;
  _mover->MoveTo(_home.Get(), homeReached_);
}

// Also called by TargetUnreachable(), so the swap may happen anywhere on the way home.
void UnitBehaviourVillager::HomeReached() {
  SwapPartForCoin();
  GoGoldPile();
}

void UnitBehaviourVillager::GoGoldPile() {
  state_ = State::ToGoldPile;
  GoldPile* pile = _goldPile.Get();
  if (pile == nullptr) {
    // MoveTo() with no target would stop and never call back, so the round is ended directly.
    GoldPileReached();
    return;
  }
  _mover->MoveTo(&pile->GetTransform(), pileReached_);
}

void UnitBehaviourVillager::GoldPileReached() {
  // Delivers before the next search, because GoForAFish() sets tripSeconds_ back to 0 and the
  // tally needs the finished trip's time.
  DeliverCoin();
  isIdle = true;
  GoForAFish();
}

// ---- what is carried ----

void UnitBehaviourVillager::SwapPartForCoin() {
  engine::Transform* carried = _carrier->CarriedObject();
  FishPart* part = carried != nullptr ? carried->GetGameObject().GetComponent<FishPart>() : nullptr;
  // Read before the part goes back to the pool. A part with profit 5 gives a coin worth 5; with no
  // part in hand the coin is worth 0.
  const int value = part != nullptr ? part->profit : 0;
  if (part != nullptr) ObjectPool::ExtensionComponent::Despawn(*part, false);
  ObjectPool::ObjectPoolController* pool = poolController.Get();
  engine::GameObject* coinObject = pool != nullptr && IsNotNull(goldPOD) ? pool->Spawn(goldPOD, false) : nullptr;
  Gold* coin = coinObject != nullptr ? coinObject->GetComponent<Gold>() : nullptr;
  if (coin == nullptr) {
    engine::Log::Error("Villager '{}' cannot swap its part for a coin: set goldPOD to a gold coin's pool data{}",
                       GetGameObject().Name(), pool == nullptr ? " and give the scene an object pool" : "");
    // The part is already despawned, so the hands are emptied. The round still goes on to the
    // pile, where DeliverCoin() finds no coin and counts nothing.
    _carrier->UnCarry();
    return;
  }
  _carrier->Carry(&coin->GetTransform());
  // Value and source are set before the coin is switched on, so whatever runs on activation
  // already sees them.
  coin->profit = value;
  coin->source = GoldSource::VillagerCoin;
  coin->GetGameObject().SetActive(true);
}

void UnitBehaviourVillager::DeliverCoin() {
  engine::Transform* carried = _carrier->CarriedObject();
  Gold* coin = carried != nullptr ? carried->GetGameObject().GetComponent<Gold>() : nullptr;
  // Comes after the coin was looked up, since UnCarry() forgets it, and before the early return,
  // so the hands end up empty either way.
  _carrier->UnCarry();
  GoldPile* pile = _goldPile.Get();
  if (coin == nullptr || pile == nullptr) return;
  pile->AcceptGold(*coin);
  engine::Engine::Get().Service<VillagerTally>().AddDelivery(coin->profit, tripSeconds_);
}

// ---- walks that cannot end ----

// Each leg has its way out, so that no villager stands for ever and no gold is lost:
// a fish out of reach is left to others, a part is swapped where the villager stands, and
// a coin is thrown onto the pile from there.
void UnitBehaviourVillager::TargetUnreachable() {
  // The mover reports at most once per MoveTo(), so a walk adds no more than one give-up, idle
  // walks included.
  engine::Engine::Get().Service<VillagerTally>().AddGiveUp();
  switch (state_) {
    case State::ToFish:
      ReleaseClaim();
      // Waits instead of searching again, as a search from the same spot could pick the same fish
      // at once.
      GoIdle();
      return;
    case State::ToHome:
      HomeReached();
      return;
    case State::ToGoldPile:
      GoldPileReached();
      return;
    case State::Idle:
      // Drops the target and waits here; isIdle stays true, so the next placed fish can still set
      // it off.
      _mover->Stop();
      return;
  }
}

// Gives the claim back to the entry's own zone, whatever _fishZone holds by now. Clearing the
// member makes a second call do nothing.
void UnitBehaviourVillager::ReleaseClaim() {
  if (_fishGoingFor == nullptr) return;
  if (FishAcceptZone* zone = _fishGoingFor->zone.Get()) zone->ReleaseClaim(_fishGoingFor);
  _fishGoingFor = nullptr;
}

// The point is checked too: a mover whose target is gone never calls back, and the villager would
// wait for ever.
bool UnitBehaviourVillager::FishStillLies() const {
  const FishAcceptZone* zone = _fishGoingFor != nullptr ? _fishGoingFor->zone.Get() : nullptr;
  return zone != nullptr && zone->IsLying(_fishGoingFor) && IsNotNull(_fishGoingFor->point);
}

}  // namespace ToolsAndMechanics::Units
