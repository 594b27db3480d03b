// The gold road in a tiny world built in code: the capture world of CaptureFixture on a
// 30 m walkable square, an object pool with fish-part and coin templates, the beach with
// its landing area, a gold pile, villagers with homes and idle spots, and fish of a given
// size and worth, thrown onto the beach or put into the tornado.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistry.h"
#include "game/pickables/Fish.h"
#include "game/pickables/FishPart.h"
#include "game/pickables/Gold.h"
#include "game/tornado/CaptureFixture.h"
#include "game/tornado/HurricaneDetectorTrigger.h"
#include "game/villagers/FishAcceptZone.h"
#include "game/villagers/UnitBehaviourVillager.h"
#include "game/zones/GoldPile.h"
#include "game/zones/PickableSelfZone.h"
#include "game/zones/ZoneRectangle.h"
#include "services/pool/ObjectPoolController.h"
#include "services/pool/PoolableObjectData.h"

namespace beachtest {

using ToolsAndMechanics::ObjectPool::ObjectPoolController;
using ToolsAndMechanics::ObjectPool::PoolableObjectData;
using ToolsAndMechanics::Units::UnitBehaviourVillager;
using ToolsAndMechanics::Units::UnitCarryComponent;
using ToolsAndMechanics::Units::UnitMovementComponent;

// The constructor lets this layer collide with the zone and pickable layers, so that villagers on
// it can meet both.
constexpr int kUnitLayer = 14;
// Beach and pile lie 16 m apart on the walkable square, so gold has to be carried across between
// them.
const glm::vec3 kBeach{-8, 0, 0};
const glm::vec3 kPile{8, 0, 0};

// What a villager figure is authored with; a test leaves out a part to see it refused.
struct Limbs {
  // With a flag off, the component is not added and the villager's pointer to it stays null.
  bool mover = true;
  bool carrier = true;
};

// The constructor builds the shared world once: ground, pool, templates, then beach and pile.
// MakeVillager relies on that order, since it hands pool, beach, pile and coinData to each
// villager it makes.
class BeachTest : public capturetest::CaptureTest {
 protected:
  BeachTest() {
    hurricane->GetGameObject().SetTag("Player");
    // Parked well away from the beach, so no fish is taken from the tornado until a test moves it
    // there.
    hurricane->GetTransform().SetPosition({0, 0, 40});
    engine::Physics::SetLayerCollision(kUnitLayer, capturetest::kZoneLayer, true);
    engine::Physics::SetLayerCollision(kUnitLayer, capturetest::kPickableLayer, true);
    auto& ground = engine::GameObject::Create("Ground");
    ground.AddComponent<engine::NavMeshSource>().size = {30, 0, 30};
    engine::GameObject::Create("Surface").AddComponent<engine::NavMeshSurface>();
    pool = &engine::GameObject::Create("Pool").AddComponent<ObjectPoolController>();
    partData = PoolableObjectData::Create(Template("Part", [](engine::GameObject& go) { go.AddComponent<FishPart>(); }), 0);
    // The lambda runs at once inside Template, while the coin is still inactive, so it can use the
    // fixture's members. Each coin made from this template needs the config, stats and resources
    // set here.
    coinData = PoolableObjectData::Create(Template("Coin", [this](engine::GameObject& go) {
      go.SetLayer(capturetest::kPickableLayer);
      go.AddComponent<engine::SphereCollider>().radius = 0.25f;
      auto& r = go.AddComponent<engine::TestBoundsRenderer>();
      r.size = {0.5f, 0.1f, 0.5f};
      auto& p = go.AddComponent<Pickable>();
      p._technicalConfig = technical.get();
      p.SetStats(MakeStats());
      auto& g = go.AddComponent<Gold>();
      g.resourcesManager = resources;
      g._hurricaneStats = stats;
    }), 0);
    beach = &MakeBeach(kBeach);
    pile = &MakePile(kPile);
    Step();
    log.Clear();  // what the capture world says of itself is not the beach's
  }

  // Makes an inactive object and lets `build` fill it. It is left inactive, so the template itself
  // never takes part in the world as a coin or fish part would.
  template <class Build>
  engine::Ref<engine::GameObject> Template(const char* name, Build build) {
    auto& go = engine::GameObject::Create(name);
    go.SetActive(false);
    build(go);
    return engine::Ref<engine::GameObject>(&go);
  }

  // Wires box, detector, landing area and zone together and switches the object on last, so that
  // the zone finds its references set when it becomes active.
  FishAcceptZone& MakeBeach(const glm::vec3& at, const char* name = "Beach") {
    auto& box = MakeZoneBox(name, at, glm::vec3{6, 6, 6});
    auto& go = box.GetGameObject();
    // The box is 6 high, so raising its centre by 3 makes it reach from the ground up to 6.
    box.center = {0, 3, 0};
    auto& detector = go.AddComponent<HurricaneDetectorTrigger>();
    auto& area = engine::GameObject::Create("Landing");
    area.GetTransform().SetParent(&go.GetTransform(), false);
    auto& rect = area.AddComponent<ZoneRectangle>();
    // The landing area is 3 m square, so on the standard beach fish come down with x between -9.5
    // and -6.5.
    rect.min = {-1.5f, -1.5f};
    rect.max = {1.5f, 1.5f};
    auto& zone = go.AddComponent<FishAcceptZone>();
    zone.poolController = pool;
    zone.detector = &detector;
    zone._zone = &rect;
    go.SetActive(true);
    return zone;
  }

  GoldPile& MakePile(const glm::vec3& at) {
    auto& box = MakeZoneBox("Village Gold", at, glm::vec3{3, 4, 3});
    auto& go = box.GetGameObject();
    box.center = {0, 2, 0};
    GoldPile& made = go.AddComponent<GoldPile>();
    // A short interval keeps the tests that wait for gold to be accepted brief.
    made._timeAcceptGold = 0.1f;
    // Three bases in a row, 0.8 m apart, are the places where the gold is stacked.
    for (float x : {-0.8f, 0.0f, 0.8f}) {
      auto& base = engine::GameObject::Create("Subpile");
      base.GetTransform().SetParent(&go.GetTransform(), false);
      base.GetTransform().SetLocalPosition({x, 0.1f, 0});
      made.subpiles.emplace_back(&base.GetTransform());
    }
    go.SetActive(true);
    return made;
  }

  engine::Transform& Spot(const glm::vec3& at, const std::string& name) {
    auto& go = engine::GameObject::Create(name);
    go.GetTransform().SetPosition(at);
    return go.GetTransform();
  }

  // Builds a villager standing at `at`, with its home and idle spot as separate objects so that
  // they do not move along with it. The object stays inactive until all references are set.
  UnitBehaviourVillager& MakeVillager(const glm::vec3& at, const glm::vec3& home, int number, Limbs limbs = {}) {
    const std::string n = std::to_string(number);
    auto& go = engine::GameObject::Create("Villager " + n);
    go.SetActive(false);
    go.SetLayer(kUnitLayer);
    go.GetTransform().SetPosition(at);
    auto& agent = go.AddComponent<engine::NavMeshAgent>();
    agent.radius = 0.3f;
    agent.speed = 4.0f;
    auto& ball = go.AddComponent<engine::SphereCollider>();
    ball.isTrigger = true;
    ball.radius = 0.35f;
    UnitMovementComponent* mover = limbs.mover ? &go.AddComponent<UnitMovementComponent>() : nullptr;
    UnitCarryComponent* carrier = nullptr;
    if (limbs.carrier) {
      auto& hands = engine::GameObject::Create("Hands");
      hands.GetTransform().SetParent(&go.GetTransform(), false);
      hands.GetTransform().SetLocalPosition({0, 1.3f, 0});
      carrier = &go.AddComponent<UnitCarryComponent>();
      carrier->_rootForCarried = &hands.GetTransform();
    }
    auto& v = go.AddComponent<UnitBehaviourVillager>();
    v._mover = mover;
    v._carrier = carrier;
    v.poolController = pool;
    v._fishZone = beach;
    v._home = &Spot(home, "Home " + n);
    v._goldPile = pile;
    v._idleZone = &Spot(at, "Idle Spot " + n);
    v.goldPOD = coinData.get();
    go.SetActive(true);
    // Count reads these plain pointers, so a villager in the list must still exist when Count is
    // called.
    villagers.push_back(&v);
    return v;
  }

  // A fish worth `reward` gold that falls into `parts` parts, not yet swimming anywhere.
  Fish& MakeFish(const glm::vec3& at, int parts, int reward) {
    auto& go = engine::GameObject::Create("Fish");
    go.SetActive(false);
    go.SetLayer(capturetest::kPickableLayer);
    go.GetTransform().SetPosition(at);
    go.AddComponent<engine::SphereCollider>().radius = 0.3f;
    auto& p = go.AddComponent<Pickable>();
    p._technicalConfig = technical.get();
    p.PickableType = ::PickableType::Fish;
    // The number of parts goes in through the stats. The beach tests use the same argument to set
    // how much room a fish takes in the tornado.
    p.SetStats(MakeStats(parts));
    auto& self = go.AddComponent<PickableSelfZone>();
    Fish& fish = go.AddComponent<Fish>();
    fish._technicalConfig = technical.get();
    fish._pickabilityComponent = &self;
    SetPartTemplate(fish);
    go.SetActive(true);
    fish.Init();
    // The reward is written after Init, onto the stats that the fish holds from then on.
    fish.Stats()->goldReward = reward;
    return fish;
  }

  // The part template is authored on the fish; tests set it as scene data would.
  void SetPartTemplate(Fish& fish) {
    // The field is filled through its type description: the id is declared first, Load reads a
    // reference to it, and ResolveAll binds the two. Without the last call the reference would be
    // left unresolved.
    const engine::TypeDesc* desc = engine::TypeRegistry::Get().Find(typeid(Fish));
    engine::LoadContext ctx("test fish");
    ctx.DeclareId("parts", *partData);
    desc->FindField("_partPOD")->Load(desc->fromObject(&fish), nlohmann::json{{"ref", "parts"}}, ctx);
    ctx.ResolveAll();
  }

  // Throws a fish onto the beach and lets it land.
  FishAcceptZone::Entry Lay(int parts, int reward) {
    Fish& fish = MakeFish(kBeach + glm::vec3(0, 3, 0), parts, reward);
    fish.StopSwimming();  // as the tornado's capture does
    beach->AcceptFish(fish);
    Step(40);
    // The new fish is taken to be the last in the list. The result is null when nothing lies on
    // the beach, so callers check it before use.
    return beach->LyingFish().empty() ? nullptr : beach->LyingFish().back();
  }

  // Steps until `done` holds; the frames it took, or -1.
  template <class Done>
  int StepUntil(const Done& done, int maxFrames = 60 * 60) {
    // A frame is stepped before `done` is asked, so the smallest answer is 1 even if the condition
    // held already. The default limit is 3600 frames, a minute at 60 frames a second.
    for (int frame = 1; frame <= maxFrames; ++frame) {
      Step();
      if (done()) return frame;
    }
    return -1;
  }

  int Count(UnitBehaviourVillager::State state) const {
    int n = 0;
    for (const UnitBehaviourVillager* v : villagers) n += v->CurrentState() == state ? 1 : 0;
    return n;
  }

  ObjectPoolController* pool = nullptr;
  // The fixture owns both pool descriptions, while villagers hold only a plain pointer to
  // coinData; they have to live as long as the test.
  std::unique_ptr<PoolableObjectData> partData;
  std::unique_ptr<PoolableObjectData> coinData;
  FishAcceptZone* beach = nullptr;
  GoldPile* pile = nullptr;
  std::vector<UnitBehaviourVillager*> villagers;
};

}  // namespace beachtest
