/*
 * Stocks a running level with extra fish zones and takes fish out of them on demand. The
 * constructor builds each zone from the level's pool and the shared fish and technical assets, and
 * keeps an engine reference to it. Swimming() and CatchOne() go through those references and pass
 * over a zone that no longer exists.
 */
#include "support/FishSchools.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/AssetDatabase.h"
#include "game/pickables/Fish.h"
#include "game/pickables/Pickable.h"
#include "game/zones/FishZone.h"
#include "game/zones/ZoneCircle.h"
#include "services/pool/ExtensionSceneObject.h"
#include "services/pool/ObjectPoolController.h"
#include "util/TechnicalConfig.h"

namespace bench {

FishSchools::FishSchools() {
  auto& assets = engine::Engine::Get().Service<engine::AssetDatabase>();
  auto& fishData = assets.Load<ToolsAndMechanics::ObjectPool::PoolableObjectData>("config/fish/SardinePool.asset.json");
  auto& technical = assets.Load<TechnicalConfig>("config/TechnicalConfig.asset.json");
  auto* pool = engine::FindFirstObjectByType<ToolsAndMechanics::ObjectPool::ObjectPoolController>();
  for (int i = 0; i < kZones; ++i) {
    // Around the island, between the shore and the edge of the play zone.
    const float angle = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / kZones;
    auto& go = engine::GameObject::Create("Bench Shoal " + std::to_string(i));
    // Inactive until its fields are set, so the zone never runs without its pool, fish data or
    // water circle.
    go.SetActive(false);
    // The half step puts the five zones at 36, 108, 180, 252 and 324 degrees; the first lands near
    // x 18.6, z 13.5.
    go.GetTransform().SetPosition({23.0f * std::cos(angle), -0.2f, 23.0f * std::sin(angle)});
    FishZone& zone = go.AddComponent<FishZone>();
    zone._technicalConfig = &technical;
    zone.poolController = pool;
    zone.fishPOD = &fishData;
    zone.wantedFishes = kFishPerZone;
    zone.spawnTime = 0.5f;
    ZoneCircle& water = go.AddComponent<ZoneCircle>();
    water.radius = 4.0f;
    zone.zoneBasedOn = &water;
    go.SetActive(true);
    zones_.emplace_back(&zone);
  }
}

int FishSchools::Swimming() const {
  int n = 0;
  for (const auto& ref : zones_)
    if (const FishZone* zone = ref.Get())
      for (const Fish* fish : zone->SpawnedFish()) n += fish->IsSwimming() ? 1 : 0;
  return n;
}

void FishSchools::CatchOne() {
  if (zones_.empty()) return;
  // The counter advances even when this zone turns out gone or empty, so the next call tries
  // another one: calls 0 to 4 visit each zone once and call 5 returns to the first.
  FishZone* zone = zones_[next_++ % zones_.size()].Get();
  if (zone == nullptr || zone->SpawnedCount() == 0) return;
  Fish* fish = zone->SpawnedFish().front();
  if (Pickable* p = fish->Pickable()) p->Pick();
  ToolsAndMechanics::ObjectPool::ExtensionSceneObject::Despawn(fish->GetGameObject(), false);
}

}  // namespace bench
