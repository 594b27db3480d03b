// The autopilot: which pickable it steers to, that it only deflects the joystick, and when
// it rests.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/tornado/CaptureFixture.h"
#include "game/tornado/MovingComponent.h"
#include "game/zones/Building.h"
#include "tools/autopilot/Autopilot.h"

namespace {

using capturetest::CaptureTest;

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
  MakeZone({10, 0, 0}, {{0, 0, 0}});
  MakeZone({0, 0, -6}, {{0, 0, 0}}, 2);   // too strong at Force 0
  MakeZone({-8, 0, 0}, {{0, 0, 0}}, 1, 50);  // does not fit
  Step();
  ASSERT_TRUE(autopilot->Target().has_value());
  EXPECT_EQ(*autopilot->Target(), glm::vec3(10, 0, 0));
  EXPECT_NEAR(joystick->Horizontal(), 1.0f, 1e-5f);
  EXPECT_NEAR(joystick->Vertical(), 0.0f, 1e-5f);
}

TEST_F(AutopilotTest, EasesOffNearTheTargetAndRestsWhenNothingFits) {
  MakeZone({0.75f, 0, 0}, {{0, 0, 0}}, 1, 3);
  Step();
  EXPECT_NEAR(joystick->Horizontal(), 0.75f / Autopilot::kSlowRadius, 1e-4f);
  statsConfig->Capacity[0] = 2;
  hurricane->ApplyUpgradeCapacity();
  Step();
  EXPECT_FALSE(autopilot->Target().has_value());
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
}

TEST_F(AutopilotTest, DrivesTheTornadoThroughTheJoystickUntilTheZoneIsDrained) {
  auto& tornado = hurricane->GetGameObject();
  tornado.SetActive(false);
  auto& mover = tornado.AddComponent<MovingComponent>();
  mover._speed = 6.0f;
  tornado.SetActive(true);
  auto& ground = engine::GameObject::Create("Ground");
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().size = {100, 1, 100};
  Building& zone = MakeZone({12, 0, 4}, {{0, 0.4f, 0}, {1, 0.4f, 1}, {-1, 0.4f, 0}});
  Step(600);
  EXPECT_TRUE(zone.IsExhausted());
  EXPECT_EQ(hurricane->CapacityUsed(), 3);
}

}  // namespace
