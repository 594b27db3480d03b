/*
 * Unloads fish from the tornado onto the beach and hands them out part by part. The detector's
 * events set and clear the tornado, and Update takes one fish per delay from it and throws it to a
 * landing point. The fish's entry waits in _upcomingFish during the flight and moves to _lyingFish
 * on landing, where callers find it, claim a part and spawn that part. After the last part the
 * fish is despawned and its entry dropped. Callers may still hold a dropped entry, so claiming and
 * spawning first check that it is in the list.
 */
#include "game/villagers/FishAcceptZone.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/tween/Tweens.h"
#include "game/pickables/Fish.h"
#include "game/pickables/FishPart.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "services/pool/ExtensionComponent.h"
#include "util/ExtensionTransform.h"

GALE_REGISTER_TYPE(FishAcceptZone);

namespace {

constexpr float kJumpHeightPerDistance = 0.25f;  // jump height over the straight line, per m
constexpr float kLandingLift = 0.1f;             // m above the sand where a thrown fish comes to rest

// Destroyed, or put away by whatever else holds it (its pool at a level's end).
bool IsGone(const FishAcceptZone::LyingFishData& entry) {
  const Fish* fish = entry.fish.Get();
  return fish == nullptr || !fish->GetGameObject().ActiveInHierarchy();
}

bool IsFish(const Pickable& p) { return p.PickableType == PickableType::Fish; }

int CapacityOf(const Pickable& p) {
  // A fish without stats counts as 0, so it is unloaded before those with a positive capacity and
  // makes a single part.
  const PickableStats* stats = p.Stats().Get();
  return stats != nullptr ? stats->Capacity : 0;
}

}  // namespace

void FishAcceptZone::Describe(engine::TypeInfo<FishAcceptZone>& t) {
  t.Base<engine::Component>();
  t.Inject("poolController", &FishAcceptZone::poolController);
  t.Field("_timeFishAccept", &FishAcceptZone::_timeFishAccept);
  t.Field("_timeAcceptDelay", &FishAcceptZone::_timeAcceptDelay);
  t.Field("detector", &FishAcceptZone::detector);
  t.Field("_zone", &FishAcceptZone::_zone);
  t.Method<&FishAcceptZone::HurricaneInside>("HurricaneInside");
  t.Method<&FishAcceptZone::HurricaneLeft>("HurricaneLeft");
}

// ---- wiring ----

void FishAcceptZone::Awake() {
  if (IsNull(detector)) detector = GetComponent<HurricaneDetectorTrigger>();
  if (IsNull(detector))
    engine::Log::Warning("FishAcceptZone '{}' has no detector: add a HurricaneDetectorTrigger so it sees the tornado",
                         GetGameObject().Name());
}

void FishAcceptZone::OnEnable() {
  HurricaneDetectorTrigger* d = detector.Get();
  if (d == nullptr) return;
  d->onDetected.runtime.AddListener(this, &FishAcceptZone::HurricaneInside);
  d->onUndetected.runtime.AddListener(this, &FishAcceptZone::HurricaneLeft);
  // Remembered so that OnDisable unsubscribes from this detector even if the field has been
  // pointed at another one meanwhile.
  listenedDetector_ = detector;
}

void FishAcceptZone::OnDisable() {
  if (HurricaneDetectorTrigger* d = listenedDetector_.Get()) {
    d->onDetected.runtime.RemoveListener(this, &FishAcceptZone::HurricaneInside);
    d->onUndetected.runtime.RemoveListener(this, &FishAcceptZone::HurricaneLeft);
  }
  listenedDetector_ = nullptr;
}

void FishAcceptZone::HurricaneInside() {
  const HurricaneDetectorTrigger* d = detector.Get();
  Hurricane* h = d != nullptr ? d->LastDetected().Get() : nullptr;
  // A tornado that arrives without fish is not taken up; the next detection asks again.
  if (h != nullptr && h->GetPickable(IsFish) != nullptr) _hurricane = engine::Ref<Hurricane>(h);
}

void FishAcceptZone::HurricaneLeft() { _hurricane = nullptr; }

// ---- unloading ----

void FishAcceptZone::Update() {
  // Runs before the tornado check, so vanished fish leave the list even when no tornado is here.
  DropGoneFish();
  Hurricane* h = _hurricane.Get();
  if (h == nullptr) return;
  // The frame that fills the timer returns as well, so the fish leaves in the next one.
  if (timerAcceptDelay < _timeAcceptDelay) {
    timerAcceptDelay += engine::Time::DeltaTime();
    return;
  }
  // Subtracting instead of resetting carries the excess over: with a delay of 0.5 s, a timer at
  // 0.52 goes on from 0.02.
  timerAcceptDelay -= _timeAcceptDelay;
  const std::vector<Pickable*> carried = h->GetPickables(IsFish);
  if (carried.empty()) {
    // An emptied tornado is forgotten, and unloading resumes only after a new detection.
    _hurricane = nullptr;
    return;
  }
  // The smallest fish first; the earliest caught among equals.
  const Pickable* chosen = carried.front();
  for (const Pickable* p : carried)
    if (CapacityOf(*p) < CapacityOf(*chosen)) chosen = p;
  // The filter looked at PickableType and not at the class, so the cast can fail; such a pickable
  // stays in the tornado.
  auto* fish = dynamic_cast<Fish*>(chosen->linkedEntity.Get());
  if (fish == nullptr) return;
  // A beach without walkable sand keeps its hands off: the fish stay in the tornado.
  const std::optional<glm::vec3> landing = FindLandingPoint();
  if (!landing) {
    // The flag limits this to one warning; otherwise it would come back after every delay.
    if (!warnedNoLanding_)
      engine::Log::Warning(
          "FishAcceptZone '{}' finds no walkable point within {} m of its landing area, so the fish stay in the "
          "tornado; put its _zone on the island's walkable ground",
          GetGameObject().Name(), kLandingReach);
    warnedNoLanding_ = true;
    return;
  }
  // Removed only now that a landing point is certain, so a failed search leaves the tornado's load
  // unchanged.
  h->RemovePickable(static_cast<IPickable&>(*fish));
  Throw(*fish, *landing);
}

std::optional<glm::vec3> FishAcceptZone::FindLandingPoint() const {
  const ZoneMono<glm::vec3>* area = _zone.Get();
  for (int i = 0; i < kLandingTries; ++i) {
    const glm::vec3 drawn = area != nullptr ? area->GetRandomPoint() : GetTransform().Position();
    if (const auto walkable = engine::NavMesh::SamplePosition(drawn, kLandingReach)) return walkable;
    // Without an area each try would sample the same position again.
    if (area == nullptr) break;
  }
  return std::nullopt;
}

// Unlike Update, this does not refuse the fish: without a walkable point it lands on an unchecked
// point of the area, or at this object when there is no area.
void FishAcceptZone::AcceptFish(Fish& fish) {
  const std::optional<glm::vec3> landing = FindLandingPoint();
  const ZoneMono<glm::vec3>* area = _zone.Get();
  Throw(fish, landing ? *landing : area != nullptr ? area->GetRandomPoint() : GetTransform().Position());
}

void FishAcceptZone::Throw(Fish& fish, const glm::vec3& landing) {
  auto entry = std::make_shared<LyingFishData>();
  entry->fish = engine::Ref<Fish>(&fish);
  entry->point = engine::Ref<engine::Transform>(&fish.GetTransform());
  const Pickable* pickable = fish.Pickable();
  // A fish of no parts would lie here for ever with its gold: it makes one part.
  entry->partsLeft = std::max(pickable != nullptr ? CapacityOf(*pickable) : 0, 1);
  entry->profitLeft = fish.Stats() != nullptr ? fish.Stats()->goldReward : 0;
  entry->zone = engine::Ref<FishAcceptZone>(this);

  engine::Transform& t = fish.GetTransform();
  t.SetParent(nullptr, true);
  _upcomingFish.push_back(entry);
  const glm::vec3 start = t.Position();
  const engine::Transform& self = GetTransform();
  const glm::vec3 target = landing + kLandingLift * self.Up();
  const float spin = engine::Random::Global().Range(0.0f, 360.0f);
  // Applied from right to left: the fish's own lying pose, a random turn about the vertical, then
  // the zone's rotation, so each fish lies on the zone's plane with its own heading.
  const glm::quat rotation =
      self.Rotation() * glm::angleAxis(glm::radians(spin), glm::vec3(0.0f, 1.0f, 0.0f)) * fish.lyingRotationExtra;

  // The callback holds a reference it can test instead of a bare this, so a flight that outlives
  // the zone ends without effect.
  const engine::Ref<FishAcceptZone> zone(this);
  // The rotation is inserted at time 0 and runs alongside the jump, while the callback follows the
  // landing. A throw over 8 m rises 2 m.
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Jump(t, target, kJumpHeightPerDistance * glm::distance(start, landing), 1, _timeFishAccept)
                  .SetEase(engine::Ease::Linear))
      .Insert(0.0f, engine::Tweens::Rotate(t, rotation, _timeFishAccept))
      .AppendCallback([zone, entry] {
        if (FishAcceptZone* z = zone.Get()) z->FishFlightEnd(entry);
      });
}

void FishAcceptZone::FishFlightEnd(const Entry& lyingFish) {
  std::erase(_upcomingFish, lyingFish);
  _lyingFish.push_back(lyingFish);
  // Raised after the entry has changed lists, so a listener can already find and claim this fish.
  onFishPlaced.Raise();
}

// ---- villagers ----

FishAcceptZone::Entry FishAcceptZone::GetFreeLyingFish(const engine::Transform& sourceTR) const {
  const glm::vec3 from = sourceTR.Position();
  Entry best;
  float bestDistance = 0.0f;
  for (const Entry& entry : _lyingFish) {
    const engine::Transform* point = entry->point.Get();
    if (!entry->HasUnclaimedPart() || point == nullptr || IsGone(*entry)) continue;
    const float d = glm::distance(point->Position(), from);
    // The first candidate always passes, and of two equally near fish the one that landed earlier
    // stays.
    if (best != nullptr && !(d < bestDistance)) continue;
    best = entry;
    bestDistance = d;
  }
  // Null when no fish has a part free. Finding reserves nothing, so the caller still has to call
  // ClaimPart.
  return best;
}

bool FishAcceptZone::IsLying(const Entry& entry) const {
  return entry != nullptr && std::find(_lyingFish.begin(), _lyingFish.end(), entry) != _lyingFish.end();
}

// Claims are a mere count, not tied to a worker. Each successful claim must be given back once,
// either by ReleaseClaim or by SpawnPartFrom, which releases it itself; otherwise the part stays
// blocked for others.
bool FishAcceptZone::ClaimPart(const Entry& entry) {
  if (!IsLying(entry) || IsGone(*entry) || !entry->HasUnclaimedPart()) return false;
  ++entry->assignedWorkers;
  return true;
}

void FishAcceptZone::ReleaseClaim(const Entry& entry) {
  // Stops at zero, so one release too many cannot make the count negative.
  if (entry != nullptr && entry->assignedWorkers > 0) --entry->assignedWorkers;
}

void FishAcceptZone::DropGoneFish() {
  std::erase_if(_lyingFish, [](const Entry& e) { return IsGone(*e); });
}

FishPart* FishAcceptZone::SpawnPartFrom(const Entry& entry) {
  if (!IsLying(entry)) return nullptr;
  // The asker's claim is used up whether or not a part comes of it.
  ReleaseClaim(entry);
  if (IsGone(*entry)) {
    DropGoneFish();
    return nullptr;
  }
  Fish* fish = entry->fish.Get();
  ToolsAndMechanics::ObjectPool::ObjectPoolController* pool = poolController.Get();
  const auto partData = fish->PartPOD();
  engine::GameObject* made = pool != nullptr && IsNotNull(partData) ? pool->Spawn(partData, false) : nullptr;
  FishPart* part = made != nullptr ? made->GetComponent<FishPart>() : nullptr;
  if (part == nullptr) {
    engine::Log::Error("FishAcceptZone '{}' cannot hand out a part of '{}': {}", GetGameObject().Name(),
                       fish->GetGameObject().Name(),
                       pool == nullptr      ? "the scene has no object pool"
                       : IsNull(partData)   ? "set the fish's _partPOD"
                                            : "its part template has no FishPart");
    if (made != nullptr) ToolsAndMechanics::ObjectPool::ExtensionSceneObject::Despawn(*made, false);
    // The parts and the gold are still untouched here, so the part can be claimed and asked for
    // again.
    return nullptr;
  }
  // The earlier parts get the share rounded down, the last one what remains.
  part->profit = entry->profitLeft / entry->partsLeft;
  // 10 gold in 3 parts gives 3, then 7 / 2 = 3, then 4 / 1 = 4, so nothing is lost. The divisor is
  // at least 1, since Throw starts there and an entry with no parts left is erased below.
  entry->profitLeft -= part->profit;
  entry->partsLeft -= 1;
  // A part taken without a claim may leave more claims than parts: the latest go.
  entry->assignedWorkers = std::min(entry->assignedWorkers, entry->partsLeft);
  if (entry->partsLeft <= 0) {
    engine::Transform& t = fish->GetTransform();
    t.SetParent(nullptr, true);
    // The fish is detached and back at world scale 1 before it is despawned, so it does not take a
    // changed scale along.
    ExtensionTransform::SetLossyScale(t, glm::vec3(1.0f));
    ToolsAndMechanics::ObjectPool::ExtensionComponent::Despawn(*fish, false);
    std::erase(_lyingFish, entry);
  }
  return part;
}

// Includes parts that are claimed but not yet taken, and leaves out fish still in flight.
int FishAcceptZone::PartsLeft() const {
  int parts = 0;
  for (const Entry& e : _lyingFish) parts += e->partsLeft;
  return parts;
}
