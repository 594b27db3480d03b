/*
 * Gathers the pickables under a zone object on waking and, while a hurricane is linked, turns time
 * into power and spends it on handing them over. Entering the trigger makes the link, Update does
 * the draining, and leaving the trigger or being disabled drops the link along with the unspent
 * power. Linking also sets gatherPower, the rate Update works with. The pickable list is the
 * shared state: InitPickables fills it, FindNearestTouched picks from it and GrabPickable shrinks
 * it.
 */
#include "game/zones/PickableZoneBase.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/RunReport.h"
#include "engine/physics/Collider.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"

GALE_REGISTER_TYPE(PickableZoneBase);

void PickableZoneBase::Describe(engine::TypeInfo<PickableZoneBase>& t) {
  t.Base<engine::Component>();
  t.Field("requeredPower", &PickableZoneBase::requeredPower);
}

// ---- set-up ----

void PickableZoneBase::Awake() {
  InitPickables();
  RegisterReport();
}

// One entry per zone object: what it still holds and what power it needs.
void PickableZoneBase::RegisterReport() {
  // The callback captures nothing and looks the zones up when it runs, so it does not depend on
  // the zone that registered it still existing.
  engine::RunReport::AddContributor("zones", [](nlohmann::json& report) {
    if (!engine::Engine::Exists()) return;
    nlohmann::json zones = nlohmann::json::object();
    for (const PickableZoneBase* zone : engine::FindObjectsByType<PickableZoneBase>(true)) {
      if (!zone->ListedInZonesReport()) continue;
      zones[zone->GetGameObject().Name()] = {{"pickables", zone->Pickables().size()},
                                              {"required_power", zone->RequiredPower()},
                                              {"active", zone->GetGameObject().ActiveInHierarchy()}};
    }
    report["zones"] = zones;
  });
}

namespace {

// Active by its own flags up to `root`: the zone wakes before its children's hierarchy
// state is refreshed, so ActiveInHierarchy would still read false for them.
bool ActiveUpTo(const engine::GameObject& go, const engine::Transform& root) {
  // The flag is tested before the root check, so the zone's own flag counts too: a zone switched
  // off itself collects nothing.
  for (const engine::Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent()) {
    if (!t->GetGameObject().ActiveSelf()) return false;
    if (t == &root) return true;
  }
  return true;
}

}  // namespace

void PickableZoneBase::InitPickables() {
  // Clearing first lets a repeated call rebuild the list instead of doubling its entries.
  _pickables.clear();
  const engine::Transform& root = GetTransform();
  for (IPickable* p : GetGameObject().GetComponentsInChildren<IPickable>(true)) {
    // The cast reaches the game object behind the interface; a pickable that is not a component
    // gives null and is left out.
    const auto* c = dynamic_cast<const engine::Component*>(p);
    if (c != nullptr && ActiveUpTo(c->GetGameObject(), root)) _pickables.emplace_back(p);
  }
}

// Needs a linked hurricane, since _hurricane is dereferenced without a test. The rate is a
// snapshot, so later changes in the stats count from the next call.
void PickableZoneBase::UpdateDrainTime() { gatherPower = _hurricane->Stats()->GetBlocksPerSecond(); }

// ---- linking ----

bool PickableZoneBase::IsStrongEnough(const Hurricane& hurricane) const {
  return IPowerRequiring::IsReachedBy(hurricane, requeredPower);
}

// The order matters: UpdateDrainTime reads the stored link, and the rate is ready before the
// hurricane is told to start draining.
void PickableZoneBase::LinkHurricane(Hurricane& hurricane) {
  _hurricane = hurricane;
  UpdateDrainTime();
  hurricane.TryStartDraining(this);
}

void PickableZoneBase::UnlinkHurricane() {
  if (Hurricane* h = _hurricane.Get()) {
    h->StopDraining(this);
    _hurricane = nullptr;
  }
  // Runs even without a link. Power saved towards a piece is lost: leaving with 3 of the 5 needed
  // means starting again from 0.
  accumulatedPower = 0.0f;
}

void PickableZoneBase::OnTriggerEnter(engine::Collider& other) {
  if (!IsActiveAndEnabled()) return;
  Hurricane* h = other.GetGameObject().GetComponent<Hurricane>();
  if (h == nullptr || !IsStrongEnough(*h)) return;
  LinkHurricane(*h);
}

void PickableZoneBase::OnTriggerExit(engine::Collider& other) {
  if (!IsActiveAndEnabled()) return;
  const Hurricane* linked = _hurricane.Get();
  // Compares game objects because the collider and the hurricane are different components; other
  // objects leaving the trigger do not cut the link.
  if (linked == nullptr || &other.GetGameObject() != &linked->GetGameObject()) return;
  UnlinkHurricane();
}

// This override is final, so derived zones put their own clean-up into UnlinkHurricane, which is
// called virtually here.
void PickableZoneBase::OnDisable() { UnlinkHurricane(); }

// ---- source ----

IPickable* PickableZoneBase::FindPickable() { return FindNearestTouched(); }

IPickable* PickableZoneBase::FindNearestTouched() const {
  const Hurricane* h = _hurricane.Get();
  if (h == nullptr) return nullptr;
  const glm::vec3 top = h->TopPoint();
  IPickable* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& ref : _pickables) {
    IPickable* entity = ref.Get();
    if (entity == nullptr) continue;
    const Pickable* p = entity->Pickable();
    if (p == nullptr || !p->IsTouched()) continue;
    const float d = glm::distance(p->GetTransform().Position(), top);
    // Distances 4, 3, 3 select the second entry, because an equal distance does not replace the
    // best so far.
    if (best != nullptr && !(d < bestDistance)) continue;
    best = entity;
    bestDistance = d;
  }
  return best;
}

void PickableZoneBase::GrabPickable(IPickable* pickable) {
  const engine::Ref<IPickable> ref(pickable);
  if (IsNull(ref)) return;
  // A pickable that is not listed changes nothing, which TrashZone detects by comparing sizes.
  // Erasing keeps the order of the rest, and ties in FindNearestTouched depend on that order.
  const auto it = std::find(_pickables.begin(), _pickables.end(), ref);
  if (it != _pickables.end()) _pickables.erase(it);
}

// ---- frame ----

void PickableZoneBase::Update() {
  Hurricane* h = _hurricane.Get();
  if (h == nullptr) return;
  IPickable* next = FindPickable();
  if (next == nullptr) return;
  // Reached only with a touched pickable waiting, so no power is stored up while there is nothing
  // to take. At rate 2 and frames of 0.5 s, a mass of 3 is covered on the third frame.
  accumulatedPower += gatherPower * engine::Time::DeltaTime();
  Pickable* p = next->Pickable();
  if (p == nullptr || IsNull(p->Stats())) return;
  const float mass = p->Stats()->Mass;
  if (accumulatedPower < mass) return;
  // When the hurricane does not take the piece, both list and power stay as they are, so the next
  // frame tries again with still more power.
  if (!h->TakePickable(p)) return;
  // The surplus carries over: 5.5 against a mass of 5 leaves 0.5. This must precede GrabPickable,
  // because taking the last piece of a TrashZone unlinks and zeroes the power, and a later
  // subtraction would push it below zero.
  accumulatedPower -= mass;
  GrabPickable(next);
  onGrab.Invoke();
}
