// Keeps a stretch of water stocked with fish: spawns them from the pool at random points of
// its area that the straight way from the zone's centre reaches without a blocker, all at
// once when the level starts if asked, then one every spawnTime while short of fish. Its
// fish swim to its random points; caught ones are forgotten and later replaced. Placed in
// level scenes over the sea; locked zones read the power its fish need.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/zones/IPowerRequiring.h"
#include "game/zones/IZone.h"
#include "game/zones/ZoneMono.h"
#include "services/pool/ObjectPoolController.h"
#include "services/pool/PoolableObjectData.h"
#include "util/TechnicalConfig.h"

class Fish;

class FishZone : public engine::Component, public IZone<glm::vec3>, public IPowerRequiring {
 public:
  static constexpr int maxIterations = 100;  // redraws of a blocked spawn point

  engine::Ref<TechnicalConfig> _technicalConfig;                                   // injected
  engine::Ref<ToolsAndMechanics::ObjectPool::ObjectPoolController> poolController;  // injected
  // Far more fish than a beach holds; above it a load is refused, not left to spawn for ever.
  static constexpr int kMaxWantedFishes = 1000;

  int wantedFishes = 5;            // fish kept alive, 0–kMaxWantedFishes
  float spawnTime = 10.0f;         // s between two spawns while short of fish, >= 0
  bool isSpawnsAllAtStart = true;  // spawn wantedFishes before the first frame
  engine::Ref<ToolsAndMechanics::ObjectPool::PoolableObjectData> fishPOD;  // the fish template and its pool
  engine::Ref<ZoneMono<glm::vec3>> zoneBasedOn;  // the area fish spawn and swim in

  // IZone: a random point of the area reached from the zone's centre without a blocker;
  // the zone's own position when 101 draws are all blocked.
  glm::vec3 GetRandomPoint() const override;
  bool IsInside(const glm::vec3& point) const override;
  // IPowerRequiring: the power the fish template's own zone needs (1 without one).
  int RequiredPower() const override;

  // Stocking
  // The fish spawned, bound to this zone's scene and swimming; nullptr when the zone has
  // no pool or template (logged).
  Fish* SpawnFish();
  void FishCaught(Fish& fish);

  // State
  // The zone's living, uncaught fish, in order of spawning.
  std::vector<Fish*> SpawnedFish() const;
  std::size_t SpawnedCount() const { return spawnedFish.size(); }
  // Fish of this zone caught since the zone woke.
  int CaughtCount() const { return caughtCount_; }
  float TimerSpawn() const { return timerSpawn; }

  // Lifecycle
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<FishZone>& t);

 private:
  struct Spawned {
    engine::Ref<Fish> fish;
    engine::Delegate<> caught;  // the zone's listener on the fish's onPick
  };

  engine::LayerMask BlockingLayers() const;
  bool CanSpawn() const;
  void StopListening(Spawned& entry);
  // The zone's catch listener for one fish object, made the first time it is spawned here.
  engine::Delegate<> CaughtListener(const Fish& fish);

  float timerSpawn = 0.0f;
  std::vector<Spawned> spawnedFish;
  engine::ListenerPerObject<> caughtListeners_;
  int caughtCount_ = 0;
 private:
  // Lets what looks for these every frame (the autopilot) walk them instead of the scenes.
  engine::InstanceList<FishZone>::Member listed_{this};
};
