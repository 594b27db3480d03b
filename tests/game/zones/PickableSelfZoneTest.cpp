// Self zones: the bar over the pickable shows the drained part of its mass while a tornado
// is linked and starts again from 0 after the tornado left; in the frame of the hand-over
// the zone unlinks, drops its bar and switches itself off; a pooled one is ready again
// when its object returns to the pool, one that is not pooled stays off.
#include <gtest/gtest.h>

#include "engine/render/RendererBounds.h"
#include "game/pickables/Trash.h"
#include "game/pickables/FishFixture.h"
#include "services/pool/ObjectPoolController.h"
#include "services/pool/PoolInformation.h"
#include "services/pool/PoolableObjectData.h"
#include "ui/hud/HudKit.h"

namespace {

using fishtest::FishLook;
using fishtest::FishTest;
using ToolsAndMechanics::ObjectPool::ObjectPoolController;
using ToolsAndMechanics::ObjectPool::PoolableObjectData;

class PickableSelfZoneTest : public FishTest {
 protected:
  // A fish of mass 4 (two seconds of drain at 2 per second) whose body is 1 × 0.4 × 2 m.
  Fish& MakeDrainable(const glm::vec3& at, float mass = 4.0f) {
    Fish& fish = BuildFish(at, {.speed = 0.0f, .scaredSpeed = 0.0f, .mass = mass});
    auto& body = fish.GetGameObject().AddComponent<engine::TestBoundsRenderer>();
    body.size = {1.0f, 0.4f, 2.0f};
    fish.GetGameObject().SetActive(true);
    return fish;
  }
  static PickableSelfZone& Zone(Fish& fish) { return *fish._pickabilityComponent; }
  void Enter(const Fish& fish) {
    hurricane->GetTransform().SetPosition(fish.GetTransform().Position());
    Step();
  }

  hudtest::HudKit hud;
};

TEST_F(PickableSelfZoneTest, TheBarShowsTheDrainedPartOfTheMassAndStartsAgainAfterTheTornadoLeft) {
  Fish& fish = MakeDrainable({0, 0, 0});
  PickableSelfZone& zone = Zone(fish);
  Enter(fish);
  ASSERT_TRUE(IsNotNull(zone.Bar()));
  EXPECT_EQ(hud.controller->LinkOf(&zone.GetTransform()), zone.Bar().Get());
  EXPECT_EQ(zone.Bar()->Offset(), glm::vec3(0.0f, 0.2f, 0.5f + 1.0f)) << "above the body, in front of it";
  Step(30);
  EXPECT_NEAR(zone.Bar()->Value(), (31.0f / 60.0f * 2.0f) / 4.0f, 2e-3f);

  const engine::Ref<hudtest::ProgressBar> first = zone.Bar();
  Away();
  EXPECT_TRUE(IsNull(zone.Bar()));
  EXPECT_EQ(hud.controller->LinkCount(), 0u);
  Step();
  EXPECT_TRUE(IsNull(first)) << "destroyed with its link";

  Enter(fish);
  ASSERT_TRUE(IsNotNull(zone.Bar()));
  EXPECT_NE(zone.Bar(), first) << "a new bar for the new link";
  EXPECT_NEAR(zone.Bar()->Value(), (1.0f / 60.0f * 2.0f) / 4.0f, 2e-3f) << "from 0 again";
}

TEST_F(PickableSelfZoneTest, TheHandOverUnlinksRemovesTheBarAndSwitchesTheZoneOff) {
  Fish& fish = MakeDrainable({0, 0, 0}, 1.0f);
  PickableSelfZone& zone = Zone(fish);
  struct AtGrab {
    bool linked = true;
    bool bar = true;
    bool enabled = true;
    bool seen = false;
  } atGrab;
  zone.onGrab += engine::Delegate<>::Lambda([&] {
    atGrab = {IsNotNull(zone.LinkedHurricane()), hud.controller->LinkCount() > 0, zone.Enabled(), true};
  });
  Enter(fish);
  Step(35);
  ASSERT_TRUE(atGrab.seen);
  EXPECT_FALSE(atGrab.linked);
  EXPECT_FALSE(atGrab.bar);
  EXPECT_FALSE(atGrab.enabled);
  EXPECT_TRUE(zone.Pickables().empty());
  EXPECT_TRUE(hurricane->CurrentlyDraining().empty());
  ASSERT_EQ(hurricane->PickedObjects().size(), 1u);
  EXPECT_FALSE(fish.IsSwimming());
}

TEST_F(PickableSelfZoneTest, APooledZoneIsReadyAgainOnItsReturnAndAPlainOneStaysOff) {
  // A plain trash piece carrying its own zone, made by no pool.
  Pickable& piece = MakePickable({0, 0, 0}, MakeStats(1, 1.0f));
  piece.GetGameObject().SetActive(false);
  piece.GetGameObject().AddComponent<Trash>().disappearTime = 100.0f;  // stays in the funnel
  PickableSelfZone& plain = piece.GetGameObject().AddComponent<PickableSelfZone>();
  piece.GetGameObject().SetActive(true);

  Fish& templateFish = BuildFish({0, 0, 0}, {.speed = 0.0f, .scaredSpeed = 0.0f, .mass = 1.0f});
  auto data = PoolableObjectData::Create(&templateFish.GetGameObject(), 0);
  auto& pool = engine::GameObject::Create("Pool").AddComponent<ObjectPoolController>();
  engine::GameObject* pooled = pool.Spawn(data.get(), {0, 0, 20}, glm::quat(1, 0, 0, 0), true);
  ASSERT_NE(pooled, nullptr);
  Fish& fromPool = *pooled->GetComponent<Fish>();
  ASSERT_EQ(&Zone(fromPool), pooled->GetComponent<PickableSelfZone>()) << "the clone's own zone";

  for (const engine::Transform* at : {&piece.GetTransform(), &fromPool.GetTransform()}) {
    hurricane->GetTransform().SetPosition(at->Position());
    Step(36);
    Away();
  }
  ASSERT_FALSE(plain.Enabled());
  ASSERT_FALSE(Zone(fromPool).Enabled());

  piece.GetGameObject().SetActive(false);
  piece.GetGameObject().SetActive(true);
  EXPECT_FALSE(plain.Enabled()) << "not pooled: off for good";
  EXPECT_TRUE(plain.Pickables().empty());

  pooled->GetComponent<ToolsAndMechanics::ObjectPool::PoolInformation>()->ReturnToPool();
  EXPECT_TRUE(Zone(fromPool).Enabled());
  ASSERT_EQ(Zone(fromPool).Pickables().size(), 1u);
  EXPECT_EQ(Zone(fromPool).Pickables().front().Get(), &fromPool);
}

}  // namespace
