// A tiny capture world built in code, shared by the tornado, pickable and zone tests: the
// player's resources and upgrades, a tornado with its statistics and catch volume, and
// helpers that make pickables and let them be captured. The save goes to a temporary
// data directory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/RendererBounds.h"
#include "game/economy/GameResourceData.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/economy/UpgradeSystem.h"
#include "game/economy/UpgradeSystemConfig.h"
#include "game/pickables/Pickable.h"
#include "game/pickables/PickableStats.h"
#include "game/tornado/Hurricane.h"
#include "game/tornado/HurricaneStats.h"
#include "game/tornado/HurricaneStatsConfig.h"
#include "save/GameSaver.h"
#include "support/EngineFixture.h"
#include "util/TechnicalConfig.h"

namespace capturetest {

using Tarvell::Upgrade::UpgradeKeys;

// Layers of the little world: the tornado's catch volume, pickables and zones. Zones and
// pickables do not touch each other, so only the tornado marks pickables touched.
constexpr int kTornadoLayer = 8;
constexpr int kPickableLayer = 11;
constexpr int kZoneLayer = 12;
// Has no collision pair switched on, so an object moved to this layer touches nothing.
constexpr int kCaughtLayer = 10;

// The raw pointers refer to components on engine objects, while the configuration objects belong
// to the fixture and are handed to the components without ownership.
class CaptureTest : public testing_support::EngineTest {
 protected:
  // The redirect and the unload come first, so that the economy starts from an empty save in the
  // temporary directory. The tornado is built last because it needs the upgrade system.
  CaptureTest() {
    engine::DataDirectory::SetOverride(Root() / "data");
    GameSaver::Unload();
    SetUpLayers();
    BuildEconomy();
    BuildTornado();
  }
  // Drops the live record as well, so that no levels or gold carry over into the next test.
  ~CaptureTest() override {
    GameSaver::Unload();
    engine::DataDirectory::SetOverride({});
  }

  static void SetUpLayers() {
    // Collision settings are global, so every pair is switched off first and only the two needed
    // are opened. A test that needs another pair has to enable it itself.
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b) engine::Physics::SetLayerCollision(a, b, false);
    engine::Physics::SetLayerCollision(kTornadoLayer, kPickableLayer, true);
    engine::Physics::SetLayerCollision(kTornadoLayer, kZoneLayer, true);
  }

  void BuildEconomy() {
    gold = std::make_unique<GameResourceData>();
    gold->_id = "Gold";
    prices = std::make_unique<Tarvell::Upgrade::UpgradeSystemConfig>();
    // Three prices per upgrade allow levels 0 to 3, which matches the four-entry tables in
    // BuildTornado.
    for (UpgradeKeys key : {UpgradeKeys::Force, UpgradeKeys::Capacity, UpgradeKeys::Income}) {
      Tarvell::Upgrade::PriceList list;
      list.Key = key;
      list.Prices = {10, 20, 30};
      prices->Prices.push_back(list);
    }
    auto& game = engine::GameObject::Create("Game");
    // The object stays off until the fields are filled, so the components do not come alive with
    // empty references. The tornado and the pickables are built the same way.
    game.SetActive(false);
    resources = &game.AddComponent<PlayerResourcesManager>();
    resources->defaultResource = gold.get();
    upgrades = &game.AddComponent<Tarvell::Upgrade::UpgradeSystem>();
    upgrades->resourcesManager = resources;
    upgrades->_config = prices.get();
    game.SetActive(true);
  }

  void BuildTornado() {
    statsConfig = std::make_unique<HurricaneStatsConfig>();
    // These tables are indexed by upgrade level. Capacity, for example, is 10 without upgrades and
    // 25 at level 3. Changing a number here changes what the tests expect.
    statsConfig->BlocksPerSecond = {2.0f, 4.0f, 8.0f, 16.0f};
    statsConfig->Capacity = {10, 15, 20, 25};
    statsConfig->CatchRadius = {2.0f, 3.0f, 4.0f, 5.0f};
    statsConfig->IncomeMultiplier = {1.0f, 1.25f, 1.5f, 2.0f};
    statsConfig->PickableHeight = {1.0f, 4.0f};
    statsConfig->PickableRadialDist = {1.0f, 2.0f};
    technical = std::make_unique<TechnicalConfig>();
    technical->caughtItemsLayer = kCaughtLayer;

    auto& go = engine::GameObject::Create("Tornado");
    go.SetActive(false);
    go.SetLayer(kTornadoLayer);
    stats = &go.AddComponent<HurricaneStats>();
    stats->_config = statsConfig.get();
    stats->_upgradeSystem = upgrades;
    catchVolume = &go.AddComponent<engine::CapsuleCollider>();
    catchVolume->isTrigger = true;
    // Centred at 4 with a height of 8, the upright volume reaches from 4 - 4 = 0, the tornado's
    // own origin, up to 8.
    catchVolume->height = 8.0f;
    catchVolume->center = {0.0f, 4.0f, 0.0f};
    hurricane = &go.AddComponent<Hurricane>();
    hurricane->_stats = stats;
    hurricane->_upgradeSystem = upgrades;
    hurricane->_collider = catchVolume;
    // Init runs while the object is still off and Initialize once it is on; both need the
    // references set above.
    hurricane->Init();
    go.SetActive(true);
    hurricane->Initialize();
  }

  // The fixture keeps the stats alive in ownedStats and returns a plain reference. Growing the
  // vector moves only the owning pointers, so earlier references stay valid.
  engine::Ref<PickableStats> MakeStats(int capacity = 1, float mass = 1.0f) {
    auto s = std::make_unique<PickableStats>();
    s->Capacity = capacity;
    s->Mass = mass;
    // Both ends of each range are equal, so the speed is the same whichever value in the range is
    // picked.
    s->LinearSpeedRange = {5.0f, 5.0f};
    s->OrbitalSpeedRange = {2.0f, 2.0f};
    ownedStats.push_back(std::move(s));
    return ownedStats.back().get();
  }

  // A switched-off object on the zone layer with a box trigger, for the caller to give its
  // zone component and switch on.
  engine::BoxCollider& MakeZoneBox(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
    auto& go = engine::GameObject::Create(name);
    go.SetActive(false);
    go.SetLayer(kZoneLayer);
    go.GetTransform().SetPosition(at);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return box;
  }

  // A free pickable with a small ball collider on the pickable layer.
  Pickable& MakePickable(const glm::vec3& position, engine::Ref<PickableStats> s = {},
                         ::PickableType type = ::PickableType::Trash, engine::Transform* parent = nullptr) {
    auto& go = engine::GameObject::Create("Pickable");
    go.SetActive(false);
    go.SetLayer(kPickableLayer);
    if (parent != nullptr) go.GetTransform().SetParent(parent, false);
    // Set after the parent, so the parenting cannot shift the requested position.
    go.GetTransform().SetPosition(position);
    go.AddComponent<engine::SphereCollider>().radius = 0.25f;
    auto& p = go.AddComponent<Pickable>();
    p._technicalConfig = technical.get();
    p.PickableType = type;
    // Without given stats the pickable gets its own set, with capacity 1 and mass 1.
    p.SetStats(IsNull(s) ? MakeStats() : s);
    go.SetActive(true);
    return p;
  }

  // Upgrade levels are resources stored under the upgrade's name, so a test can set one directly
  // without paying for it.
  void SetLevel(UpgradeKeys key, int level) { resources->SetValuePers(Tarvell::Upgrade::UpgradeKeyName(key), level); }

  std::unique_ptr<GameResourceData> gold;
  std::unique_ptr<Tarvell::Upgrade::UpgradeSystemConfig> prices;
  std::unique_ptr<HurricaneStatsConfig> statsConfig;
  std::unique_ptr<TechnicalConfig> technical;
  std::vector<std::unique_ptr<PickableStats>> ownedStats;
  PlayerResourcesManager* resources = nullptr;
  Tarvell::Upgrade::UpgradeSystem* upgrades = nullptr;
  HurricaneStats* stats = nullptr;
  engine::CapsuleCollider* catchVolume = nullptr;
  Hurricane* hurricane = nullptr;
};

}  // namespace capturetest
