// The autopilot: which pickable it steers to, that it only deflects the joystick, when it
// rests, and which upgrade each shopping rule buys next.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/tornado/CaptureFixture.h"
#include "game/tornado/MovingComponent.h"
#include "game/objectives/VictoryConditionResource.h"
#include "game/objectives/VictoryListener.h"
#include "game/zones/Building.h"
#include "tools/autopilot/Autopilot.h"

namespace {

using capturetest::CaptureTest;
using capturetest::UpgradeKeys;
using Shopping = Autopilot::Shopping;

// Marks a pickable as a piece of a zone by handing out the Pickable on the same object. The
// leading colons are needed because the method's name hides the type of the same name inside the
// class.
class Part : public engine::Component, public IPickable {
 public:
  ::Pickable* Pickable() const override { return GetComponent<::Pickable>(); }
};

class AutopilotTest : public CaptureTest {
 protected:
  AutopilotTest() {
    joystick = &engine::GameObject::Create("HUD").AddComponent<engine::Joystick>();
    autopilot = &Engine().Service<Autopilot>();
  }
  // Builds a zone at a world position with one piece per entry of parts, each entry being an
  // offset from that position. The power is what the zone demands of the tornado, and the capacity
  // is the room one piece takes up. The zone is activated last, when its power is set and its
  // pieces are already its children.
  Building& MakeZone(const glm::vec3& at, const std::vector<glm::vec3>& parts, int power = 1, int capacity = 1) {
    auto& go = MakeZoneBox("Zone", at, glm::vec3{6, 6, 6}).GetGameObject();
    Building& zone = go.AddComponent<Building>();
    zone.requeredPower = power;
    for (const glm::vec3& p : parts) {
      MakePickable(at + p, MakeStats(capacity), ::PickableType::Block, &go.GetTransform())
          .GetGameObject()
          .AddComponent<Part>();
    }
    go.SetActive(true);
    return zone;
  }

  engine::Joystick* joystick = nullptr;
  Autopilot* autopilot = nullptr;
};

TEST_F(AutopilotTest, SteersTowardsTheNearestPickableItCanTake) {
  // The only zone that qualifies is also the farthest: the others are 6 and 8 away, but one needs
  // more power and the other more room. Steering by distance alone would therefore fail here.
  MakeZone({10, 0, 0}, {{0, 0, 0}});
  MakeZone({0, 0, -6}, {{0, 0, 0}}, 2);   // too strong at Force 0
  MakeZone({-8, 0, 0}, {{0, 0, 0}}, 1, 50);  // does not fit
  Step();
  ASSERT_TRUE(autopilot->Target().has_value());
  EXPECT_EQ(*autopilot->Target(), glm::vec3(10, 0, 0));
  // The target lies straight along x, so the stick is fully deflected on one axis and at rest on
  // the other.
  EXPECT_NEAR(joystick->Horizontal(), 1.0f, 1e-5f);
  EXPECT_NEAR(joystick->Vertical(), 0.0f, 1e-5f);
}

TEST_F(AutopilotTest, EasesOffNearTheTargetAndRestsWhenNothingFits) {
  MakeZone({0.75f, 0, 0}, {{0, 0, 0}}, 1, 3);
  Step();
  // Within the slow radius the deflection is the distance divided by that radius, so it shrinks to
  // 0 as the tornado arrives and does not overshoot at full speed.
  EXPECT_NEAR(joystick->Horizontal(), 0.75f / Autopilot::kSlowRadius, 1e-4f);
  // The piece takes up 3, so cutting the capacity to 2 makes it too big. The new value counts only
  // after ApplyUpgradeCapacity has read the table again.
  statsConfig->Capacity[0] = 2;
  hurricane->ApplyUpgradeCapacity();
  Step();
  EXPECT_FALSE(autopilot->Target().has_value());
  // The stick has to be centred as well; left at its last deflection, it would keep the tornado
  // moving with no target.
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
}

TEST_F(AutopilotTest, DrivesTheTornadoThroughTheJoystickUntilTheZoneIsDrained) {
  auto& tornado = hurricane->GetGameObject();
  // Switched off while the mover is added, so the speed is set before the mover wakes.
  tornado.SetActive(false);
  auto& mover = tornado.AddComponent<MovingComponent>();
  mover._speed = 6.0f;
  tornado.SetActive(true);
  auto& ground = engine::GameObject::Create("Ground");
  // The box is 1 high and centred at -0.5, so its top lies at height 0.
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().size = {100, 1, 100};
  Building& zone = MakeZone({12, 0, 4}, {{0, 0.4f, 0}, {1, 0.4f, 1}, {-1, 0.4f, 0}});
  // The zone is about 12.6 away, the root of 144 + 16, so at a speed of 6 the drive alone takes a
  // little over two seconds. The steps must also cover pulling in the pieces.
  Step(600);
  EXPECT_TRUE(zone.IsExhausted());
  // Three pieces taking up 1 each, so each was counted exactly once.
  EXPECT_EQ(hurricane->CapacityUsed(), 3);
}

TEST_F(AutopilotTest, EachShoppingRulePicksItsUpgradeAndMixedFollowsWhatTheLevelNeeds) {
  // In the mixed rows prices decide unless a zone is too strong: levels 1 and 1 cost 20 each and
  // the tie goes to capacity, levels 1 and 0 cost 20 against 10 and income wins. With gold to
  // save, the rows expect a purchase only where a zone is too strong and the rule may buy Force.
  struct Case {
    const char* what;
    Shopping shopping;
    int capacityLevel, incomeLevel;
    int zonePower;   // 0: no zone; a zone of one piece needing this power
    bool zoneEmpty;  // the zone has nothing left
    int goldTarget;  // 0: the win asks for no gold
    UpgradeKeys expected;
  };
  // Every price list is 10, 20, 30: level 3 is the last.
  const Case cases[] = {
      {"force only", Shopping::Force, 0, 0, 0, false, 0, UpgradeKeys::Force},
      {"capacity only", Shopping::Capacity, 0, 0, 0, false, 0, UpgradeKeys::Capacity},
      {"income only", Shopping::Income, 0, 0, 0, false, 0, UpgradeKeys::Income},
      {"capacity only, at its last level", Shopping::Capacity, 3, 0, 0, false, 0, UpgradeKeys::Invalid},
      {"capacity only, a zone too strong", Shopping::Capacity, 0, 0, 2, false, 0, UpgradeKeys::Capacity},
      {"mixed, a zone too strong", Shopping::Mixed, 0, 0, 2, false, 0, UpgradeKeys::Force},
      {"mixed, a too strong zone that is empty", Shopping::Mixed, 0, 0, 2, true, 0, UpgradeKeys::Capacity},
      {"mixed, a zone it can drain", Shopping::Mixed, 0, 0, 1, false, 0, UpgradeKeys::Capacity},
      {"mixed, equal prices", Shopping::Mixed, 1, 1, 0, false, 0, UpgradeKeys::Capacity},
      {"mixed, income cheaper", Shopping::Mixed, 1, 0, 0, false, 0, UpgradeKeys::Income},
      {"mixed, capacity cheaper", Shopping::Mixed, 0, 2, 0, false, 0, UpgradeKeys::Capacity},
      {"mixed, income at its last level", Shopping::Mixed, 2, 3, 0, false, 0, UpgradeKeys::Capacity},
      {"mixed, both at their last level", Shopping::Mixed, 3, 3, 0, false, 0, UpgradeKeys::Force},
      {"gold to save, nothing needed", Shopping::Force, 0, 0, 0, false, 100, UpgradeKeys::Invalid},
      {"gold to save, capacity only", Shopping::Capacity, 0, 0, 2, false, 100, UpgradeKeys::Invalid},
      {"gold to save, mixed, a zone too strong", Shopping::Mixed, 0, 0, 2, false, 100, UpgradeKeys::Force},
      {"gold to save, force only, a zone too strong", Shopping::Force, 0, 0, 2, false, 100, UpgradeKeys::Force},
      {"gold to save, income only, a zone too strong", Shopping::Income, 0, 0, 2, false, 100, UpgradeKeys::Invalid},
  };
  Step();  // it finds the tornado and the upgrades
  for (const Case& c : cases) {
    // Both levels are set for every row, because the tornado and its upgrades live on from one row
    // to the next.
    SetLevel(UpgradeKeys::Capacity, c.capacityLevel);
    SetLevel(UpgradeKeys::Income, c.incomeLevel);
    autopilot->SetShopping(c.shopping);
    engine::GameObject* zone = nullptr;
    if (c.zonePower > 0)
      zone = &MakeZone({40, 0, 0}, c.zoneEmpty ? std::vector<glm::vec3>{} : std::vector<glm::vec3>{{0, 0, 0}},
                       c.zonePower)
                  .GetGameObject();
    engine::GameObject* win = nullptr;
    if (c.goldTarget > 0) {
      win = &engine::GameObject::Create("Win");
      // Inactive until its condition is in the list, so the listener wakes with the gold target
      // already there.
      win->SetActive(false);
      auto target = std::make_shared<VictoryConditionResource>();
      target->_resourceData = gold.get();
      target->_resourcesManager = resources;
      target->_wantedAmount = c.goldTarget;
      win->AddComponent<VictoryListener>().conditions.push_back(target);
      win->SetActive(true);
    }
    EXPECT_EQ(autopilot->NextPurchase(), c.expected) << c.what;
    // Removed at once, so the zone and the gold target of this row cannot influence the next one.
    if (zone != nullptr) engine::DestroyImmediate(*zone);
    if (win != nullptr) engine::DestroyImmediate(*win);
  }
}

TEST_F(AutopilotTest, BuysNothingBeforeItHasFoundTheTornadoAndTheUpgrades) {
  // No step has run, so the service has looked nothing up yet and must answer Invalid instead of
  // choosing from missing objects.
  EXPECT_EQ(autopilot->NextPurchase(), UpgradeKeys::Invalid);
}

}  // namespace
