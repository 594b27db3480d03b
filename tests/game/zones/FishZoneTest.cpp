// Fish zones: spawn points are reached from the zone's centre without crossing a blocker,
// or are the centre itself when every draw is blocked; the zone spawns its fish at the
// start, bound to it and to its scene; the timer runs only while the zone is short of fish,
// spawns in the first frame past spawnTime and keeps its remainder; a caught fish leaves
// the count and is replaced; the power needed is the fish template's; fish still swimming
// when the level unloads go back to their pool, the latest spawned first.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/pickables/FishFixture.h"
#include "game/zones/FishZone.h"
#include "services/pool/ObjectPoolController.h"
#include "services/pool/PoolInformation.h"
#include "services/pool/PoolableObjectData.h"
#include "services/pool/Scenebinder.h"

namespace {

using fishtest::FishLook;
using fishtest::FishTest;
using ToolsAndMechanics::ObjectPool::ObjectPoolController;
using ToolsAndMechanics::ObjectPool::PoolableObjectData;
using ToolsAndMechanics::ObjectPool::PoolInformation;
using ToolsAndMechanics::ObjectPool::Scenebinder;

constexpr float kFrame = 1.0f / 60.0f;

class FishZoneTest : public FishTest {
 protected:
  FishZoneTest() {
    Fish& fish = BuildFish({0, 0, 0}, {.speed = 0.5f, .requiredPower = 2});
    fish.GetGameObject().SetName("Sardine");
    engine::DontDestroyOnLoad(fish.GetGameObject());  // a template outlives the level, as a prefab does
    fishData = PoolableObjectData::Create(&fish.GetGameObject(), 0);
    auto& holder = engine::GameObject::Create("Pool");
    engine::DontDestroyOnLoad(holder);
    pool = &holder.AddComponent<ObjectPoolController>();
  }

  struct ZoneSetup {
    int wanted = 3;
    float spawnTime = 10.0f;
    bool atStart = true;
    glm::vec3 areaAt{0, 0, 0};
    float areaRadius = 6.0f;
  };
  // The zone at the origin over a round area; inactive until Activate.
  FishZone& BuildZone(const ZoneSetup& setup, engine::Scene* scene = nullptr) {
    auto& go = scene != nullptr ? engine::GameObject::CreateIn(*scene, "Shoal") : engine::GameObject::Create("Shoal");
    go.SetActive(false);
    FishZone& zone = go.AddComponent<FishZone>();
    zone._technicalConfig = technical.get();
    zone.poolController = pool;
    zone.fishPOD = fishData.get();
    zone.wantedFishes = setup.wanted;
    zone.spawnTime = setup.spawnTime;
    zone.isSpawnsAllAtStart = setup.atStart;
    auto& area = engine::GameObject::Create("Water");
    area.GetTransform().SetParent(&go.GetTransform(), false);
    area.GetTransform().SetLocalPosition(setup.areaAt);
    ZoneCircle& circle = area.AddComponent<ZoneCircle>();
    circle.radius = setup.areaRadius;
    zone.zoneBasedOn = &circle;
    return zone;
  }
  FishZone& MakeZone(const ZoneSetup& setup) {
    FishZone& zone = BuildZone(setup);
    zone.GetGameObject().SetActive(true);
    return zone;
  }

  std::unique_ptr<PoolableObjectData> fishData;
  ObjectPoolController* pool = nullptr;
};

TEST_F(FishZoneTest, SpawnPointsAreReachedFromTheCentreWithoutCrossingABlocker) {
  Blocker({2.5f, 0, 0}, {1, 4, 40});  // a wall across the water at x = 2 to 3
  engine::Physics::SyncTransforms();
  FishZone& zone = MakeZone({.wanted = 0});
  int away = 0;
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 p = zone.GetRandomPoint();
    EXPECT_LT(p.x, 2.0f) << "beyond the wall";
    EXPECT_TRUE(zone.IsInside(p));
    away += p == glm::vec3(0.0f) ? 0 : 1;
  }
  EXPECT_GT(away, 190) << "points of the area, not the centre";
}

TEST_F(FishZoneTest, AZoneShadowedEverywhereSpawnsAtItsOwnPosition) {
  Blocker({5, 0, 0}, {1, 4, 40});
  engine::Physics::SyncTransforms();
  FishZone& zone = MakeZone({.wanted = 2, .areaAt = {10, 0, 0}, .areaRadius = 2.0f});
  EXPECT_EQ(zone.GetRandomPoint(), glm::vec3(0.0f));
  Step();
  ASSERT_EQ(zone.SpawnedCount(), 2u);
  for (Fish* fish : zone.SpawnedFish()) EXPECT_EQ(fish->GetTransform().Position(), glm::vec3(0.0f));
}

TEST_F(FishZoneTest, StartSpawnsTheWantedFishBoundToTheZoneAndToItsScene) {
  FishZone& zone = MakeZone({.wanted = 3});
  Step();
  const std::vector<Fish*> fish = zone.SpawnedFish();
  ASSERT_EQ(fish.size(), 3u);
  const Scenebinder* binder = Scenebinder::For(*zone.GetGameObject().GetScene());
  ASSERT_NE(binder, nullptr);
  const auto bound = binder->Bound();
  for (std::size_t i = 0; i < fish.size(); ++i) {
    EXPECT_TRUE(fish[i]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(fish[i]->IsSwimming());
    EXPECT_EQ(fish[i]->BoundZone().Get(), static_cast<IZone<glm::vec3>*>(&zone));
    ASSERT_LT(i, bound.size());
    EXPECT_EQ(bound[i].Get(), fish[i]->GetGameObject().GetComponent<PoolInformation>()) << "bound in spawn order";
  }
  Step(30);
  EXPECT_EQ(zone.TimerSpawn(), 0.0f) << "a full zone's timer does not run";
}

TEST_F(FishZoneTest, TheFirstFishComesInTheFirstFramePastSpawnTimeAndTheTimerKeepsItsRemainder) {
  // Spawn times that are no whole number of frames, so "past" is never a tie.
  for (const float spawnTime : {0.5f + kFrame / 3.0f, 2.0f + kFrame / 2.0f}) {
    SCOPED_TRACE(testing::Message() << "spawnTime " << spawnTime);
    FishZone& zone = MakeZone({.wanted = 2, .spawnTime = spawnTime, .atStart = false});
    const int frames = static_cast<int>(spawnTime / kFrame) + 1;
    Step(frames - 1);
    EXPECT_EQ(zone.SpawnedCount(), 0u);
    Step();
    EXPECT_EQ(zone.SpawnedCount(), 1u);
    EXPECT_NEAR(zone.TimerSpawn(), frames * kFrame - spawnTime, 1e-4f);
    engine::DestroyImmediate(zone.GetGameObject());
  }
}

TEST_F(FishZoneTest, AfterACatchAtAFullZoneTheTimerResumesFromTheRemainderOfTheLastSpawn) {
  const float spawnTime = 0.5f + kFrame / 3.0f;  // the first spawn at frame 31 keeps 2/3 of a frame
  FishZone& zone = MakeZone({.wanted = 1, .spawnTime = spawnTime, .atStart = false});
  Step(31);
  ASSERT_EQ(zone.SpawnedCount(), 1u);
  const float remainder = zone.TimerSpawn();
  EXPECT_NEAR(remainder, 31 * kFrame - spawnTime, 1e-4f);
  Step(100);
  EXPECT_EQ(zone.TimerSpawn(), remainder) << "full: the timer waits";

  zone.SpawnedFish().front()->Pickable()->Pick();
  EXPECT_EQ(zone.SpawnedCount(), 0u) << "caught: forgotten at once";
  // 2/3 of a frame kept: the next spawn takes 30 frames, where a timer started afresh
  // would take 31.
  Step(29);
  EXPECT_EQ(zone.SpawnedCount(), 0u);
  Step();
  EXPECT_EQ(zone.SpawnedCount(), 1u);
}

TEST_F(FishZoneTest, ACaughtFishLeavesTheCountAndTheZoneStopsListeningToIt) {
  FishZone& zone = MakeZone({.wanted = 3, .spawnTime = 1.0f});
  Step();
  Fish* caught = zone.SpawnedFish()[1];
  Pickable& pickable = *caught->Pickable();
  const std::size_t listeners = pickable.onPick.ListenerCount();
  SetLevel(capturetest::UpgradeKeys::Force, 1);
  caught->GetTransform().SetPosition({40, 0, 40});  // away from the others, so it alone is drained
  hurricane->GetTransform().SetPosition({40, 0, 40});
  for (int i = 0; i < 120 && zone.SpawnedCount() == 3u; ++i) Step();
  ASSERT_EQ(zone.SpawnedCount(), 2u);
  for (Fish* fish : zone.SpawnedFish()) EXPECT_NE(fish, caught);
  EXPECT_EQ(pickable.onPick.ListenerCount(), listeners - 1);
  Away();
  Step(62);
  EXPECT_EQ(zone.SpawnedCount(), 3u) << "replaced after spawnTime";
}

TEST_F(FishZoneTest, ThePowerNeededIsTheFishTemplates) {
  FishZone& zone = MakeZone({.wanted = 0});
  EXPECT_EQ(zone.RequiredPower(), 2);
  zone.fishPOD = nullptr;
  EXPECT_EQ(zone.RequiredPower(), 1);
}

TEST_F(FishZoneTest, FishStillSwimmingWhenTheLevelUnloadsGoBackToThePoolLatestFirst) {
  Write("scenes/Level.scene.json", R"({"objects": []})");
  Write("scenes/Next.scene.json", R"({"objects": []})");
  auto& scenes = Engine().Service<engine::SceneManager>();
  ASSERT_TRUE(scenes.LoadScene("scenes/Level.scene.json"));
  FishZone& zone = BuildZone({.wanted = 3}, Engine().ActiveScene());
  zone.GetGameObject().SetActive(true);
  Step();
  std::vector<engine::GameObject*> spawned;
  std::vector<engine::GameObject*> returned;
  for (Fish* fish : zone.SpawnedFish()) {
    engine::GameObject* go = &fish->GetGameObject();
    spawned.push_back(go);
    go->GetComponent<PoolInformation>()->OnReturnToPool.Subscribe([&returned, go] { returned.push_back(go); });
  }
  ASSERT_EQ(spawned.size(), 3u);

  ASSERT_TRUE(scenes.LoadScene("scenes/Next.scene.json"));
  EXPECT_EQ(returned, (std::vector<engine::GameObject*>{spawned[2], spawned[1], spawned[0]}));
  EXPECT_EQ(pool->QueuedCount(fishData.get()), 3u);
  for (engine::GameObject* go : spawned) {
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform().Parent(), pool->ObjRoot());
    EXPECT_TRUE(IsNull(go->GetComponent<Fish>()->BoundZone()));
  }
}

}  // namespace
