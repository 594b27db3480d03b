// One headless frame of the capture loop at scale: 2,000 free pickables lying in 20
// zones, 300 pickables orbiting in the tornado and 5 zones linked to it that keep
// draining (their pieces are too heavy to hand over, so the frame stays the same), and the
// heap allocations of such a steady-state frame. Each piece carries a renderer, as the
// game's pickables do, so the captured ones orbit on the caught-items layer. After the
// timed frames it prints the frame's profile by phase as counters (us_*).
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/GameResourceData.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/economy/UpgradeSystem.h"
#include "game/economy/UpgradeSystemConfig.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "game/tornado/HurricaneStats.h"
#include "game/zones/Building.h"
#include "save/GameSaver.h"
#include "support/AllocCounter.h"
#include "support/ProfileCounters.h"
#include "util/TechnicalConfig.h"

namespace {

constexpr int kTornadoLayer = 8;
constexpr int kPickableLayer = 11;
constexpr int kZoneLayer = 12;

// The plainest entity a zone can hold; it knows its Pickable as the game's entities do.
class Piece : public engine::Component, public IPickable {
 public:
  ::Pickable* Pickable() const override { return pickable.Get(); }
  engine::Ref<::Pickable> pickable;
};

struct CaptureWorld {
  std::unique_ptr<GameResourceData> gold = std::make_unique<GameResourceData>();
  std::unique_ptr<Tarvell::Upgrade::UpgradeSystemConfig> prices = std::make_unique<Tarvell::Upgrade::UpgradeSystemConfig>();
  std::unique_ptr<HurricaneStatsConfig> config = std::make_unique<HurricaneStatsConfig>();
  std::unique_ptr<TechnicalConfig> technical = std::make_unique<TechnicalConfig>();
  std::unique_ptr<PickableStats> light = std::make_unique<PickableStats>();
  std::unique_ptr<PickableStats> heavy = std::make_unique<PickableStats>();
  Hurricane* hurricane = nullptr;

  CaptureWorld() {
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b) engine::Physics::SetLayerCollision(a, b, false);
    engine::Physics::SetLayerCollision(kTornadoLayer, kPickableLayer, true);
    engine::Physics::SetLayerCollision(kTornadoLayer, kZoneLayer, true);
    gold->_id = "Gold";
    config->BlocksPerSecond = {2.0f};
    config->Capacity = {1000};
    config->CatchRadius = {4.0f};
    config->IncomeMultiplier = {1.0f};
    heavy->Mass = 1e9f;

    auto& game = engine::GameObject::Create("Game");
    game.SetActive(false);
    auto& resources = game.AddComponent<PlayerResourcesManager>();
    resources.defaultResource = gold.get();
    auto& upgrades = game.AddComponent<Tarvell::Upgrade::UpgradeSystem>();
    upgrades.resourcesManager = &resources;
    upgrades._config = prices.get();
    game.SetActive(true);

    auto& tornado = engine::GameObject::Create("Tornado");
    tornado.SetActive(false);
    tornado.SetLayer(kTornadoLayer);
    auto& stats = tornado.AddComponent<HurricaneStats>();
    stats._config = config.get();
    stats._upgradeSystem = &upgrades;
    auto& capsule = tornado.AddComponent<engine::CapsuleCollider>();
    capsule.isTrigger = true;
    capsule.height = 8.0f;
    capsule.center = {0, 4, 0};
    hurricane = &tornado.AddComponent<Hurricane>();
    hurricane->_stats = &stats;
    hurricane->_upgradeSystem = &upgrades;
    hurricane->_collider = &capsule;
    hurricane->Init();
    tornado.SetActive(true);
    hurricane->Initialize();

    // 15 zones far away and 5 around the tornado, 100 pieces each.
    for (int z = 0; z < 20; ++z) {
      const bool linked = z < 5;
      const glm::vec3 at = linked ? glm::vec3(0.0f) : glm::vec3(40.0f * static_cast<float>(z % 5) - 80.0f, 0.0f,
                                                               40.0f + 30.0f * static_cast<float>(z / 5));
      MakeZone(at, linked);
    }
    for (int i = 0; i < 300; ++i) {
      Pickable& p = MakePickable(glm::vec3(3.0f * std::cos(0.02f * i), 0.5f, 3.0f * std::sin(0.02f * i)), nullptr,
                                 light.get(), false);
      hurricane->TakePickable(&p);
    }
  }

  void MakeZone(const glm::vec3& at, bool linked) {
    auto& go = engine::GameObject::Create("Zone");
    go.SetActive(false);
    go.SetLayer(kZoneLayer);
    go.GetTransform().SetPosition(at);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.isStatic = true;
    box.size = {20, 6, 20};
    go.AddComponent<Building>();
    for (int i = 0; i < 100; ++i) {
      const float x = static_cast<float>(i % 10) - 4.5f;
      const float z = static_cast<float>(i / 10) - 4.5f;
      // Linked zones lie inside the catch radius, so their pieces are touched and ranked.
      const float spread = linked ? 0.6f : 1.8f;
      MakePickable(at + glm::vec3(x * spread, 0.5f, z * spread), &go.GetTransform(), linked ? heavy.get() : light.get(),
                   true);
    }
    go.SetActive(true);
  }

  Pickable& MakePickable(const glm::vec3& at, engine::Transform* parent, PickableStats* stats, bool lying) {
    auto& go = engine::GameObject::Create("Piece");
    go.SetActive(false);
    go.SetLayer(kPickableLayer);
    if (parent != nullptr) go.GetTransform().SetParent(parent, false);
    go.GetTransform().SetPosition(at);
    auto& ball = go.AddComponent<engine::SphereCollider>();
    ball.isTrigger = true;
    ball.radius = 0.2f;
    ball.isStatic = lying;
    auto& p = go.AddComponent<Pickable>();
    p._technicalConfig = technical.get();
    p.SetStats(stats);
    go.AddComponent<engine::MeshRenderer>();
    go.AddComponent<Piece>().pickable = &p;
    go.SetActive(true);
    return p;
  }
};

void BM_CaptureLoopFrame(benchmark::State& state) {
  engine::Log::SetConsole(false);
  const auto dataDir = std::filesystem::temp_directory_path() / ("gale-bench-capture-" + std::to_string(::getpid()));
  engine::DataDirectory::SetOverride(dataDir);
  {
    engine::Engine engine;
    CaptureWorld world;
    // Let every capture reach its orbit and every contact settle.
    for (int i = 0; i < 240; ++i) engine.Step(1.0f / 60.0f);
    bench::TimeFramesCountingAllocations(state, [&] { engine.Step(1.0f / 60.0f); });
    state.counters["captured"] = static_cast<double>(world.hurricane->PickedObjects().size());
    state.counters["draining"] = static_cast<double>(world.hurricane->CurrentlyDraining().size());
    int touched = 0, linked = 0;
    for (auto* z : engine::FindObjectsByType<Building>()) {
      if (IsNotNull(z->LinkedHurricane())) ++linked;
      for (auto& e : z->Pickables()) if (e->Pickable()->IsTouched()) ++touched;
    }
    state.counters["touched"] = touched;
    state.counters["linked"] = linked;
    state.counters["contacts"] = static_cast<double>(engine::Physics::World().ContactCount());
    bench::AddProfileCounters(state, [&] { engine.Step(1.0f / 60.0f); });
  }
  GameSaver::Unload();
  engine::DataDirectory::SetOverride({});
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(BM_CaptureLoopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
