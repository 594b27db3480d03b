/*
 * Fills one area with pooled fish and replaces those that are caught or destroyed. Start and
 * Update both spawn through SpawnFish, which draws a reachable point, takes an object from the
 * pool, attaches a catch listener and activates the fish last. The list spawnedFish is the shared
 * state: a spawn appends to it, while a catch, a destroyed fish or the end of the zone takes
 * entries out. Its size against wantedFishes decides whether the spawn timer runs.
 */
#include "game/zones/FishZone.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/pickables/Fish.h"
#include "game/pickables/Pickable.h"
#include "services/pool/ExtensionSceneObject.h"
#include "services/pool/Scenebinder.h"

GALE_REGISTER_TYPE(FishZone);

using ToolsAndMechanics::ObjectPool::Scenebinder;

void FishZone::Describe(engine::TypeInfo<FishZone>& t) {
  t.Base<engine::Component>();
  t.Inject("_technicalConfig", &FishZone::_technicalConfig);
  t.Inject("poolController", &FishZone::poolController);
  t.Field("wantedFishes", &FishZone::wantedFishes, engine::CountUpTo(kMaxWantedFishes));
  t.Field("spawnTime", &FishZone::spawnTime, engine::NotNegative());
  t.Field("isSpawnsAllAtStart", &FishZone::isSpawnsAllAtStart);
  t.Field("fishPOD", &FishZone::fishPOD);
  t.Field("zoneBasedOn", &FishZone::zoneBasedOn);
}

// ---- zone ----

engine::LayerMask FishZone::BlockingLayers() const {
  // Without an injected config the mask comes from a default-constructed one, so spawn points are
  // still tested against blockers.
  const TechnicalConfig* technical = _technicalConfig.Get();
  return technical != nullptr ? technical->fishBlockingLayers : TechnicalConfig().fishBlockingLayers;
}

glm::vec3 FishZone::GetRandomPoint() const {
  const glm::vec3 origin = GetTransform().Position();
  const ZoneMono<glm::vec3>* area = zoneBasedOn.Get();
  if (area == nullptr) return origin;
  const engine::LayerMask blockers = BlockingLayers();
  // Attempts run from 0 to maxIterations inclusive, which is where the 101 draws come from.
  for (int attempt = 0; attempt <= maxIterations; ++attempt) {
    const glm::vec3 point = area->GetRandomPoint();
    const glm::vec3 way = point - origin;
    const float distance = glm::length(way);
    // A point on the origin leaves no direction to cast along, so it is taken without a ray.
    if (!(distance > 0.0f)) return point;
    // The ray stops at the drawn point, so a blocker beyond it does not matter, and trigger
    // volumes on a blocking layer do not reject the point.
    if (!engine::Physics::Raycast(origin, way, distance, blockers, engine::QueryTriggerInteraction::Ignore))
      return point;
  }
  return origin;
}

bool FishZone::IsInside(const glm::vec3& point) const {
  const ZoneMono<glm::vec3>* area = zoneBasedOn.Get();
  return area != nullptr && area->IsInside(point);
}

// Reads the template and not a spawned fish, so the answer is there before the first spawn and
// while the zone is empty.
int FishZone::RequiredPower() const {
  const ToolsAndMechanics::ObjectPool::PoolableObjectData* data = fishPOD.Get();
  const engine::GameObject* fishTemplate = data != nullptr ? data->Template().Get() : nullptr;
  const IPowerRequiring* own = fishTemplate != nullptr ? fishTemplate->GetComponent<IPowerRequiring>() : nullptr;
  return own != nullptr ? own->RequiredPower() : 1;
}

// ---- stocking ----

bool FishZone::CanSpawn() const {
  if (IsNull(poolController)) {
    engine::Log::Error("FishZone '{}' has no pool to spawn fish from: add the ObjectPoolController to the scene's "
                       "installer",
                       GetGameObject().Name());
    return false;
  }
  if (IsNull(fishPOD)) {
    engine::Log::Error("FishZone '{}' has no fishPOD: set it to the PoolableObjectData of a fish", GetGameObject().Name());
    return false;
  }
  return true;
}

Fish* FishZone::SpawnFish() {
  if (!CanSpawn()) return nullptr;
  const glm::vec3 point = GetRandomPoint();
  // Only the yaw is random, so the fish starts level.
  const glm::quat heading = engine::EulerToQuat({0.0f, engine::Random::Global().Range(0.0f, 360.0f), 0.0f});
  engine::GameObject* go = poolController->Spawn(fishPOD, point, heading, false);
  if (go == nullptr) return nullptr;
  Fish* fish = go->GetComponent<Fish>();
  ::Pickable* pickable = fish != nullptr ? fish->Pickable() : nullptr;
  if (pickable == nullptr) {
    engine::Log::Error("FishZone '{}': the template of '{}' is no fish with a Pickable; set fishPOD to a fish",
                       GetGameObject().Name(), fishPOD->Name());
    // The object has already left the pool by now, so it is given back before the spawn is
    // reported as failed.
    ToolsAndMechanics::ObjectPool::ExtensionSceneObject::Despawn(*go, false);
    return nullptr;
  }
  Scenebinder::Bind(*go, engine::Ref<engine::GameObject>(&GetGameObject()));
  // The entry keeps the very delegate added to onPick, because StopListening needs it again for
  // the removal.
  Spawned entry{fish, CaughtListener(*fish)};
  pickable->onPick.Add(entry.caught);
  fish->ZoneBind(engine::Ref<IZone<glm::vec3>>(this));
  spawnedFish.push_back(std::move(entry));
  // Activated last: by now the fish is bound to its zone, its catch is listened for and the zone
  // counts it.
  go->SetActive(true);
  return fish;
}

engine::Delegate<> FishZone::CaughtListener(const Fish& fish) {
  // The id, not a handle, so the capture fits in the listener itself.
  return caughtListeners_.For(fish.Id(), [this, id = fish.Id()] {
    // The id is resolved only when the pick fires; a fish object that is gone by then is not
    // counted.
    return engine::Delegate<>::Owned(this, [this, id] {
      if (Fish* caught = engine::Ref<Fish>::FromId(id).Get()) FishCaught(*caught);
    });
  });
}

void FishZone::StopListening(Spawned& entry) {
  if (Fish* fish = entry.fish.Get())
    if (::Pickable* pickable = fish->Pickable()) pickable->onPick.Remove(entry.caught);
}

// A fish that is not in the list is ignored, so a second call for the same catch does not raise
// the count. The listener comes off before the erase, since it is stored in the entry being
// erased.
void FishZone::FishCaught(Fish& fish) {
  const auto it = std::find_if(spawnedFish.begin(), spawnedFish.end(),
                               [&](const Spawned& s) { return s.fish.Get() == &fish; });
  if (it == spawnedFish.end()) return;
  StopListening(*it);
  spawnedFish.erase(it);
  ++caughtCount_;
}

// Skips entries whose fish is gone, so between a destruction and the next Update it can return
// fewer fish than SpawnedCount says.
std::vector<Fish*> FishZone::SpawnedFish() const {
  std::vector<Fish*> out;
  for (const Spawned& s : spawnedFish)
    if (Fish* fish = s.fish.Get()) out.push_back(fish);
  return out;
}

// ---- lifecycle ----

void FishZone::Start() {
  if (!isSpawnsAllAtStart) return;
  // The first failed spawn ends the loop, so a zone without a pool logs one error and not one per
  // wanted fish.
  for (int i = 0; i < wantedFishes; ++i)
    if (SpawnFish() == nullptr) return;
}

void FishZone::Update() {
  // A fish destroyed under the zone is no longer one of its living fish.
  std::erase_if(spawnedFish, [](const Spawned& s) { return IsNull(s.fish); });
  // The clamp matters for a negative wantedFishes, which would turn into a huge count when cast to
  // size_t. While the zone is full the timer keeps its value and does not advance.
  if (spawnedFish.size() >= static_cast<std::size_t>(std::max(wantedFishes, 0))) return;
  timerSpawn += engine::Time::DeltaTime();
  if (!(timerSpawn > spawnTime)) return;
  SpawnFish();
  // Subtracting keeps the overshoot: with spawnTime 10, a timer at 10.2 goes on from 0.2. It is
  // paid for a failed spawn too, so a failure is retried after another spawnTime and not in the
  // next frame.
  timerSpawn -= spawnTime;
}

// The fish stay in the scene; only the listeners that call back into this zone are taken off them.
void FishZone::OnDestroy() {
  for (Spawned& entry : spawnedFish) StopListening(entry);
  spawnedFish.clear();
}
